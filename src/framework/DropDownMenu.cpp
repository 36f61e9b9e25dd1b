#include "framework/DropDownMenu.hpp"

#include <pugixml.hpp>

#include "engine/anim/Tweener.hpp"
#include "engine/display/Stage.hpp"
#include "framework/DropDownMenuEvent.hpp"
#include "framework/utils/Log.hpp"
#include "framework/utils/l.hpp"

namespace tavlora {

DropDownMenu::DropDownMenu(std::shared_ptr<engine::Node> dropdownsettings, std::optional<std::string>, int _width,
                           int _height, std::string chosenLanguage)
    : _chosenLanguageSetting(std::move(chosenLanguage)), box_(std::move(dropdownsettings)) {
    list_ = std::make_shared<engine::Node>();
    list_->name = "list";
    boxHeight_ = _height;
    list_->setY(_height);
    list_->setVisible(false);
    list_->setAlpha(0);
    setListTouchable(false);
    addChild(list_);

    if (box_) addChild(box_);

    captionField_ = SimpleTextField::create(SimpleTextField::SHARED_STYLE, "center");
    captionField_->name = "caption";
    captionField_->setPosition(0, 10);
    // The right sixth of the box holds its arrow.
    double w = width();
    captionField_->setWidth(w - w / 6);
    captionField_->setTouchable(false);
    captionField_->setText("XML not loaded");
    engine::TextFormat f = captionField_->textFormat();
    f.color = 0x000000;
    captionField_->setFormat(f);
    addChild(captionField_);

    // An invisible drawing over the box, in a node of its own: taps on a drawing go to the node
    // holding it, and this one is named.
    hitArea_ = std::make_shared<engine::Node>();
    hitArea_->name = "hitarea";
    auto area = engine::Shape::create();
    area->graphics().beginFill(0x000000, 0.0);
    area->graphics().drawRoundRect(0, 0, _width, _height, 5);
    area->graphics().endFill();
    hitArea_->addChild(area);
    life_.subscribe(hitArea_->events(), engine::events::TAP, [this](engine::Event&) { toggle(); });
    addChild(hitArea_);

    events().subscribe(engine::events::ADDED_TO_STAGE, [this](engine::Event& e) {
        if (e.target == this) onAddedToStage();
    }, this);
    events().subscribe(engine::events::REMOVED_FROM_STAGE, [this](engine::Event& e) {
        if (e.target == this) stageLife_.reset();
    }, this);
}

DropDownMenu::Ptr DropDownMenu::create(std::shared_ptr<engine::Node> dropdownsettings, std::optional<std::string> url,
                                       int _width, int _height, std::string chosenLanguage) {
    return std::make_shared<DropDownMenu>(std::move(dropdownsettings), std::move(url), _width, _height,
                                          std::move(chosenLanguage));
}

void DropDownMenu::loaderXmlItems(const std::string& xmlString) {
    captionField_->setText(_chosenLanguageSetting);
    _value.reset();
    // A second load replaces the entries instead of stacking a second set below the first.
    list_->removeChildren();

    pugi::xml_document doc;
    pugi::xml_parse_result ok = doc.load_string(xmlString.c_str());
    if (!ok) {
        Log::error("Drop-down list does not parse", ok.description());
        return;
    }
    const int w = static_cast<int>(width());
    const int h = static_cast<int>(height());
    int i = 0;
    for (pugi::xml_node item : doc.document_element().children("item")) {
        auto entry = MenuItem::create(item.attribute("caption").as_string(), item.attribute("value").as_string(), w, h);
        entry->name = "menuitem" + std::to_string(i++);
        MenuItem* raw = entry.get();
        life_.subscribe(entry->events(), engine::events::TAP, [this, raw](engine::Event&) { onEntryTap(*raw); });
        list_->addChild(entry);
    }
    placeList();
}

engine::Rect DropDownMenu::closedBounds() const {
    engine::Rect r;
    for (const auto& c : children())
        if (c != list_) {
            const engine::Rect b = c->bounds();
            if (!b.empty()) r = r.empty() ? b : r.united(b);
        }
    return localTransform().apply(r);
}

void DropDownMenu::setRoom(double top, double bottom) {
    room_ = {top, bottom};
    placeList();
}

void DropDownMenu::placeList() {
    list_->setScale(1);
    list_->setY(boxHeight_);
    const double h = list_->height();
    if (room_ && h > 0) {
        const auto [top, bottom] = *room_;
        // The menu's own top on the canvas (the menu itself is not scaled).
        const double origin = localToGlobal({0, 0}).y;
        const double below = origin + boxHeight_;
        if (h > bottom - top) {
            list_->setScale((bottom - top) / h);
            list_->setY(top - origin);
        } else if (below + h > bottom) {
            list_->setY(bottom - h - origin);
        }
    }
    list_->setX((width() - list_->width()) * 0.5);
}

void DropDownMenu::onEntryTap(const MenuItem& item) {
    if (item.value() != _value && item.caption() != caption()) SelectItem(item.caption(), item.value());
}

void DropDownMenu::SelectItem(const std::string& caption, const std::string& value) {
    DropDownMenuEvent e(DropDownMenuEvent::CHANGE, caption, value);
    e.target = this;
    dispatch(e);
    _value = value;
    captionField_->setText(l("settings." + value));
    if (onCaptionChanged) onCaptionChanged();
}

void DropDownMenu::Translate(const std::string& add) {
    for (const auto& c : list_->children())
        if (auto* item = dynamic_cast<MenuItem*>(c.get())) item->txt->setText(l(add + item->value()));
}

void DropDownMenu::toggle() {
    if (list_->alpha() == 0)
        open();
    else
        close();
}

void DropDownMenu::open() {
    auto& tw = engine::Tweener::global();
    tw.killTweensOf(list_.get());
    list_->setVisible(true);
    list_->setAlpha(0);
    open_ = true;
    closingPressOnList_ = false;
    setListTouchable(true);
    life_.tween(list_, FADE_SEC, {.alpha = 1.0});
}

void DropDownMenu::close() { close(false); }

void DropDownMenu::close(bool pressOnList) {
    open_ = false;
    if (list_->alpha() <= 0) return;
    engine::Tweener::global().killTweensOf(list_.get());
    // A closing list still shows while it fades out, but it is closed for the finger: a press on
    // what lies beneath (a switch, another row) goes there, not to a fading entry. Only the press
    // that closed it, when it was on an entry, may still end as a tap on that entry.
    if (pressOnList)
        closingPressOnList_ = true;
    else
        setListTouchable(false);
    life_.tween(list_, FADE_SEC, {.alpha = 0.0}, {.onComplete = [this] { list_->setVisible(false); }});
}

void DropDownMenu::setListTouchable(bool on) {
    list_->setTouchable(on);
    list_->setTouchChildren(on);
}

void DropDownMenu::onAddedToStage() {
    stageLife_.reset();
    engine::Stage* st = stage();
    if (!st) return;
    stageLife_.subscribe(st->events(), engine::events::POINTER_DOWN, [this](engine::Event& e) {
        close(e.target && list_->contains(e.target));
    });
    // The release of a press that closed the list on an entry: its tap (delivered right after the
    // release) has reached the entry, from the next turn on the closing list takes no presses.
    stageLife_.subscribe(st->events(), engine::events::POINTER_UP, [this](engine::Event&) {
        if (!closingPressOnList_) return;
        closingPressOnList_ = false;
        life_.callLater(0, [this] {
            if (!open_) setListTouchable(false);
        });
    });
    stageLife_.subscribe(st->events(), engine::events::POINTER_LEAVE, [this](engine::Event&) { close(); });
}

}  // namespace tavlora
