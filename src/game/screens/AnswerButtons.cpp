/*
 * Builds four button nodes with three stacked frames each, then shows feedback by switching the
 * visibility of those frames. Frames are found by child name and buttons by their own name, so
 * renaming a node breaks the lookups. Tap listeners belong to the caller's Lifetime, not to this
 * object.
 */
#include "game/screens/AnswerButtons.hpp"

#include "game/util/SpriteUtil.hpp"

namespace tavlora {

namespace {

std::shared_ptr<engine::Node> framePicture(const std::string& name, const std::string& image,
                                           const SimpleLoader& loader, bool visible) {
    std::shared_ptr<engine::Node> frame = loader.getImage(image, true);
    // An empty node keeps goodframe() and wrongframe() from finding nothing, as their results are
    // used without a null check.
    if (!frame) frame = std::make_shared<engine::Node>();   // "Image not found" is logged; keep the name
    frame->name = name;
    frame->setVisible(visible);
    return frame;
}

}  // namespace

AnswerButtons::AnswerButtons(const SimpleLoader& loader, const std::string& neutral, const std::string& good,
                             const std::string& wrong) {
    for (int i = 0; i < kCount; ++i) {
        auto button = std::make_shared<engine::Node>();
        button->name = std::to_string(i);
        button->addChild(framePicture("neutralframe", neutral, loader, true));
        button->addChild(framePicture("goodframe", good, loader, false));
        button->addChild(framePicture("wrongframe", wrong, loader, false));
        buttons_[static_cast<std::size_t>(i)] = button;
    }
}

void AnswerButtons::HideFeedbackFrames() {
    for (int i = 0; i < kCount; ++i) {
        goodframe(i)->setVisible(false);
        wrongframe(i)->setVisible(false);
    }
}

void AnswerButtons::SetWrongFrames(int right) {
    for (int i = 0; i < kCount; ++i) {
        if (i == right) continue;
        auto frame = wrongframe(i);
        // Visibility alone would not undo an alpha left over from a fade.
        frame->setAlpha(1);
        frame->setVisible(true);
    }
}

void AnswerButtons::onTap(engine::Lifetime& life, std::function<void(int)> onTap) {
    // The four listeners share one function object, so any state it carries is common to all
    // buttons.
    auto shared = std::make_shared<std::function<void(int)>>(std::move(onTap));
    for (const auto& button : buttons_) {
        life.subscribe(button->events(), engine::events::TAP, [shared](engine::Event& e) {
            // currentTarget is the button listened on, even when the tap landed on one of its
            // children.
            const int i = e.currentTarget ? IndexOf(e.currentTarget->name) : -1;
            if (i >= 0) (*shared)(i);
        });
    }
}

int AnswerButtons::IndexOf(const std::string& name) {
    if (name.size() == 1 && name[0] >= '0' && name[0] < '0' + kCount) return name[0] - '0';
    return -1;
}

}  // namespace tavlora
