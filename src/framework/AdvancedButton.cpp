/*
 * Stacks the released and pressed pictures with a caption on top and switches between them by
 * visibility. A pointer press shows the pressed picture and listens on the stage for the release,
 * so letting go outside the button restores it as well. A tap plays the sound. Disabling stops
 * these reactions and changes alpha, leaving visibility to the press logic.
 */
#include "framework/AdvancedButton.hpp"

#include "engine/display/Stage.hpp"
#include "framework/plugins/PluginStyles.hpp"
#include "framework/utils/ImageUtil.hpp"

namespace tavlora {

std::shared_ptr<engine::Sound> AdvancedButton::defaultSound;

// The default sound is read here, so changing it later doesn't affect existing buttons.
AdvancedButton::AdvancedButton(NodePtr up, NodePtr down, std::optional<std::string> caption,
                               std::shared_ptr<engine::Sound> snd, SimpleTextFormat::Ptr fmt, bool cloned)
    : text(std::move(caption)), sound(snd ? std::move(snd) : defaultSound) {
    upclip = cloned ? std::move(up) : ImageUtil::cloneToBitmap(up);
    downclip = cloned ? std::move(down) : ImageUtil::cloneToBitmap(down);
    textformat = fmt ? std::move(fmt) : PluginStyles::getTextStyle("buttonText");
    setTouchChildren(false);
    build();
    setCacheAsBitmap(true);
    auto& ev = events();
    ev.subscribe(engine::events::TAP, [this](engine::Event& e) { onClick(e); }, this);
    ev.subscribe(engine::events::POINTER_DOWN, [this](engine::Event&) { onPointerDown(); }, this);
    ev.subscribe(engine::events::POINTER_UP, [this](engine::Event&) { onRelease(); }, this);
}

AdvancedButton::Ptr AdvancedButton::create(NodePtr up, NodePtr down, std::optional<std::string> caption,
                                           std::shared_ptr<engine::Sound> snd, SimpleTextFormat::Ptr fmt, bool cloned) {
    return std::make_shared<AdvancedButton>(std::move(up), std::move(down), std::move(caption), std::move(snd),
                                            std::move(fmt), cloned);
}

void AdvancedButton::build() {
    removeChildren();
    if (upclip) addChild(upclip);
    if (downclip) {
        downclip->setVisible(false);
        addChild(downclip);
    }
    if (text) renderText();
}

void AdvancedButton::renderText() {
    tf = SimpleTextField::create("", "center");
    tf->name = "text";
    if (textformat) {
        tf->format = textformat;
        engine::TextFormat f = textformat->toTextFormat();
        // The caption box spans the pictures' full width, so centring the text in it centres it on
        // the button.
        f.align = engine::TextAlign::Center;
        tf->setFormat(f);
    }
    tf->setText(*text);
    layoutCaption();
    addChild(tf);
}

void AdvancedButton::layoutCaption() {
    if (!tf) return;
    // Measure the pictures only, not an earlier caption.
    double w = 0, h = 0;
    for (const auto& c : children())
        if (c != tf) {
            // Right and bottom edges count, not sizes alone: a picture at x 4, 100 wide, needs a
            // box of 104. Hidden pictures are measured too.
            w = std::max(w, c->x() + c->width());
            h = std::max(h, c->y() + c->height());
        }
    tf->setBoxSize(w, tf->textHeight());
    tf->setPosition(0, (h - tf->height()) / 2);
}

AdvancedButton::Ptr AdvancedButton::clone(std::optional<std::string> caption) const {
    // The copies are made here, so create is told they are cloned and doesn't copy them again.
    return create(ImageUtil::cloneToBitmap(upclip), ImageUtil::cloneToBitmap(downclip), caption ? caption : text,
                  sound, textformat, true);
}

void AdvancedButton::showPressed(bool down) {
    if (upclip) upclip->setVisible(!down);
    if (downclip) downclip->setVisible(down);
}

void AdvancedButton::onPointerDown() {
    if (!enabled_) return;
    showPressed(true);
    // A release anywhere else on the stage must restore the button too.
    pressLife_.reset();
    if (engine::Stage* st = stage())
        pressLife_.once(st->events(), engine::events::POINTER_UP, [this](engine::Event&) { onRelease(); });
}

// May run twice for one release, from the button's listener and the stage's; the second run
// changes nothing.
void AdvancedButton::onRelease() {
    pressLife_.reset();
    if (!enabled_) return;
    showPressed(false);
}

void AdvancedButton::onClick(engine::Event& e) {
    if (!enabled_) {
        // Keep the owner's click handlers from acting on a disabled button.
        e.stopPropagation();
        return;
    }
    if (sound) sound->play(0);
}

void AdvancedButton::setDisabled(bool b) {
    enabled_ = !b;
    setTouchable(!b);
    // Needed when disabling in mid-press, since onRelease then returns before restoring the
    // picture.
    if (b) showPressed(false);
    if (disabledclip) {
        disabledclip->setVisible(b);
        // Alpha hides the normal pictures, because showPressed would switch their visibility back
        // on.
        if (upclip) upclip->setAlpha(b ? 0 : 1);
        if (downclip) downclip->setAlpha(b ? 0 : 1);
    } else {
        setAlpha(b ? 0.5 : 1);
    }
}

void AdvancedButton::setDisabledClip(NodePtr clip) {
    disabledclip = std::move(clip);
    if (!disabledclip) return;
    disabledclip->setVisible(false);
    // Added last, so it lies above the pictures and caption.
    addChild(disabledclip);
}

// An unknown style leaves the button as it is. A style without its own alignment keeps the
// caption's current one.
void AdvancedButton::setStyle(const std::string& styleName) {
    auto fmt = PluginStyles::getTextStyle(styleName);
    if (!fmt) return;
    textformat = fmt;
    if (!tf) return;
    tf->format = fmt;
    engine::TextFormat f = fmt->toTextFormat();
    if (!fmt->align) f.align = tf->textFormat().align;
    tf->setFormat(f);
    layoutCaption();
}

}  // namespace tavlora
