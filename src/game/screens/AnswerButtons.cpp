/*
 * Builds the answer buttons with their feedback pictures as hidden children, then shows and hides
 * these as questions are decided. The pictures are found again by child name, so the names given
 * in the constructor must match those the header looks up. A tap is likewise traced to its index
 * through the button's own name.
 */
#include "game/screens/AnswerButtons.hpp"

#include "game/util/SpriteUtil.hpp"

namespace tavlora {

namespace {

// Returns a node even when the picture is missing, so later lookups by name still have something
// to show or hide.
std::shared_ptr<engine::Node> framePicture(const std::string& name, const std::string& image,
                                           const SimpleLoader& loader, bool visible) {
    std::shared_ptr<engine::Node> frame = loader.getImage(image, true);
    if (!frame) frame = std::make_shared<engine::Node>();   // "Image not found" is logged; keep the name
    frame->name = name;
    frame->setVisible(visible);
    return frame;
}

}  // namespace

AnswerButtons::AnswerButtons(const SimpleLoader& loader, const std::string& neutral, const std::string& good,
                             const std::string& wrong, MarkPlace mark) {
    for (int i = 0; i < kCount; ++i) {
        auto button = std::make_shared<engine::Node>();
        button->name = std::to_string(i);
        button->addChild(framePicture("neutralframe", neutral, loader, true));
        button->addChild(framePicture("goodframe", good, loader, false));
        button->addChild(framePicture("wrongframe", wrong, loader, false));
        for (auto [name, image] : {std::pair{"rightmark", "mark_right"}, std::pair{"wrongmark", "mark_wrong"}}) {
            auto m = framePicture(name, image, loader, false);
            // An empty node has width 0 and must not be divided by; a mark 192 wide with size 96
            // is scaled by 0.5.
            if (m->width() > 0) m->setScale(mark.size / m->width());
            m->setPosition(mark.x - m->width() / 2, mark.y - m->height() / 2);
            m->setTouchable(false);
            button->addChild(m);
        }
        buttons_[static_cast<std::size_t>(i)] = button;
    }
}

void AnswerButtons::HideFeedbackFrames() {
    for (int i = 0; i < kCount; ++i) {
        goodframe(i)->setVisible(false);
        wrongframe(i)->setVisible(false);
        rightmark(i)->setVisible(false);
        wrongmark(i)->setVisible(false);
    }
}

void AnswerButtons::ShowMarks(int right, int tapped) {
    auto show = [this](int i, const std::shared_ptr<engine::Node>& mark) {
        if (i < 0 || i >= kCount || !mark) return;
        // HideFeedbackFrames leaves the alpha alone, so a mark that was faded has to be made
        // opaque here.
        mark->setAlpha(1);
        mark->setVisible(true);
        button(i)->addChild(mark);   // to the top, over the picture or caption
    };
    // The range is tested before the lookup because button() uses at(), which throws for an index
    // such as -1.
    show(right, right >= 0 && right < kCount ? rightmark(right) : nullptr);
    if (tapped != right) show(tapped, tapped >= 0 && tapped < kCount ? wrongmark(tapped) : nullptr);
}

void AnswerButtons::SetWrongFrames(int right) {
    for (int i = 0; i < kCount; ++i) {
        // A `right` outside 0 to 3 matches no button, and then all of them show the wrong frame.
        if (i == right) continue;
        auto frame = wrongframe(i);
        frame->setAlpha(1);
        frame->setVisible(true);
    }
}

void AnswerButtons::onTap(engine::Lifetime& life, std::function<void(int)> onTap) {
    // One shared callable serves all the listeners, so any state it holds is common to the
    // buttons.
    auto shared = std::make_shared<std::function<void(int)>>(std::move(onTap));
    for (const auto& button : buttons_) {
        life.subscribe(button->events(), engine::events::TAP, [shared](engine::Event& e) {
            const int i = e.currentTarget ? IndexOf(e.currentTarget->name) : -1;
            if (i >= 0) (*shared)(i);
        });
    }
}

int AnswerButtons::IndexOf(const std::string& name) {
    // Works on a single digit, which limits kCount to 10; with 4 buttons "3" gives 3 and "4" gives
    // -1.
    if (name.size() == 1 && name[0] >= '0' && name[0] < '0' + kCount) return name[0] - '0';
    return -1;
}

}  // namespace tavlora
