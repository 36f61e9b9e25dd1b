/*
 * Builds a list entry from a bar and a caption that takes no touches, places it by its index in
 * the parent when it is added, and fades it to full opacity while the pointer is over it. The
 * hover watch hangs on the stage's move events, so it begins when the item reaches the stage and
 * ends when it leaves.
 */
#include "framework/MenuItem.hpp"

#include "engine/anim/Tweener.hpp"
#include "engine/display/Shape.hpp"
#include "engine/display/Stage.hpp"

namespace tavlora {

MenuItem::MenuItem(const std::string& caption, const std::string& value, int _width, int _height) : _value(value) {
    setAlpha(RESTING_ALPHA);
    auto bar = engine::Shape::create();
    bar->name = "bar";
    bar->graphics().beginFill(0xFFFFFF);
    bar->graphics().drawRect(0, 0, _width - 10, _height);
    bar->graphics().endFill();
    addChild(bar);

    txt = SimpleTextField::create(SimpleTextField::SHARED_STYLE, "center");
    txt->name = "text";
    txt->setTouchable(false);
    engine::TextFormat f = txt->textFormat();
    f.color = 0x000000;
    txt->setFormat(f);
    txt->setPosition(5, 2);
    // At the default 200 by 20 the bar is 190 wide and the text box runs from 5 to 185 and from 2
    // to 18, which leaves equal margins on the bar.
    txt->setBoxSize(_width - 20, _height - 4);
    txt->setText(caption);
    addChild(txt);

    events().subscribe(engine::events::ADDED, [this](engine::Event& e) {
        if (e.target == this) onAdded();
    }, this);
    // Hover feedback for pointers that can hover (a mouse): watch the stage's moves while on it.
    events().subscribe(engine::events::ADDED_TO_STAGE, [this](engine::Event& e) {
        if (e.target != this) return;
        if (engine::Stage* st = stage()) {
            stageLife_.subscribe(st->events(), engine::events::POINTER_MOVE, [this](engine::Event& m) {
                bool over = m.target && contains(m.target);
                // Only a change starts a fade; otherwise every move of the pointer would restart
                // it.
                if (over != hovered_) {
                    hovered_ = over;
                    fadeTo(over ? 1.0 : RESTING_ALPHA);
                }
            });
        }
    }, this);
    events().subscribe(engine::events::REMOVED_FROM_STAGE, [this](engine::Event& e) {
        if (e.target != this) return;
        stageLife_.reset();
        hovered_ = false;
    }, this);
}

MenuItem::Ptr MenuItem::create(const std::string& caption, const std::string& value, int _width, int _height) {
    return std::make_shared<MenuItem>(caption, value, _width, _height);
}

void MenuItem::onAdded() {
    // With an own height of 20, index 2 gives y = 40. Nothing here works y out again when a
    // sibling is removed later.
    if (Node* p = parent()) setY(p->getChildIndex(this) * height());
}

void MenuItem::fadeTo(double a) {
    auto& tw = engine::Tweener::global();
    // The running fade has to go first, or it would pull the alpha against the new one.
    tw.killTweensOf(this);
    tw.to(self(), 1.0, {.alpha = a});
}

}  // namespace tavlora
