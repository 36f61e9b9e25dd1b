/*
 * Builds a sideways row of game-mode buttons that can be dragged and then glides until a mode
 * rests at the centre, x 0. A press records where the modes stand, a drag shifts them from that
 * record, and a release picks a mode and stores a slide in tweendx. The owner's calls to
 * frameTick() then carry the slide out. Drag and slide both place the modes from a snapshot, so
 * each is followed by buttonOutsideCorrection() to wrap the row again. Releases are heard through
 * the stage, so activate() must be called while the container is on it.
 */
#include "game/screens/menuscreen/MenuGameModeContainer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/display/Stage.hpp"
#include "game/screens/SoundBox.hpp"
#include "game/screens/menuscreen/GameStatics.hpp"
#include "game/util/RelPlacement.hpp"
#include "game/util/TextFit.hpp"
#include "game/util/TweenTools.hpp"

namespace tavlora {

MenuGameModeContainer::MenuGameModeContainer() : buttonHolder(std::make_shared<engine::Node>()) {
    name = "gamemodeContainer";
    buttonHolder->name = "buttonHolder";
    for (const char* id : GameStatics::gamemodes) {
        auto button = std::make_shared<MenuGameModeButton>(id);
        // The handler keeps a plain pointer, which stays valid because gamemodeButtons holds the
        // shared one.
        MenuGameModeButton* b = button.get();
        life_.subscribe(button->events(), engine::events::TAP,
                        [this, b](engine::Event& e) { onGameModeClicked(*b, e.stagePoint.x); });
        life_.subscribe(button->events(), engine::events::POINTER_MOVE,
                        [this](engine::Event& e) { drag(e.stagePoint.x); });
        life_.subscribe(button->events(), engine::events::POINTER_DOWN,
                        [this](engine::Event& e) { press(e.stagePoint.x); });
        buttonHolder->addChild(button);
        gamemodeButtons.push_back(button);
    }
    // The middle mode centred on the holder at x 0, its neighbours side by side with it.
    auto& first = *gamemodeButtons[0];
    auto& middle = *gamemodeButtons[1];
    auto& last = *gamemodeButtons[2];
    RelPlacement::placeXYRelToTargetAsChild(*buttonHolder, middle, RelPlacement::offsetmode_centerx, 0,
                                            RelPlacement::offsetmode_centery, 0);
    middle.setX(0);
    // Both neighbours are measured from the middle mode, so that one must have its final place
    // first.
    RelPlacement::placeXYRelToTarget(first, middle, RelPlacement::offsetmode_left, margin,
                                     RelPlacement::offsetmode_centery, 0);
    RelPlacement::placeXYRelToTarget(last, middle, RelPlacement::offsetmode_right, margin,
                                     RelPlacement::offsetmode_centery, 0);
    // The borders come from this resting layout: a first mode at x -520 puts borderl at -720.
    borderl = static_cast<int>(first.x() - BORDER_BEYOND);
    borderr = static_cast<int>(last.x() + BORDER_BEYOND);
    addChild(buttonHolder);
}

MenuGameModeContainer::~MenuGameModeContainer() = default;

void MenuGameModeContainer::activate() {
    // The modes' names in the interface language; where one must shrink, all take its size.
    std::vector<SimpleTextField*> names;
    for (auto& b : gamemodeButtons) {
        b->UpdateTranslation();
        names.push_back(b->text.get());
    }
    TextFit::shareSmallest(names);
    engine::Stage* s = stage();
    // The labels are refreshed on every call, but the stage handlers are added once per stage. On
    // a different stage, deactivate() first drops those of the old one.
    if (!s || (stageListening_ && stageEvents_ == &s->events())) return;
    deactivate();
    stageEvents_ = &s->events();
    stageDown_ = life_.subscribe(*stageEvents_, engine::events::POINTER_DOWN,
                                 [this](engine::Event& e) { press(e.stagePoint.x); });
    stageUp_ = life_.subscribe(*stageEvents_, engine::events::POINTER_UP,
                               [this](engine::Event& e) { release(e.stagePoint.x); });
    stageListening_ = true;
}

void MenuGameModeContainer::deactivate() {
    if (!stageListening_) return;
    life_.unsubscribe(*stageEvents_, stageDown_);
    life_.unsubscribe(*stageEvents_, stageUp_);
    stageListening_ = false;
    stageEvents_ = nullptr;
}

// Stops a running slide where it stands and takes the modes' present places as the base of a drag.
// A second call at the same point records the same values, so it does no harm if button and stage
// both report one press.
void MenuGameModeContainer::press(double stageX) {
    dragging = false;
    mousedown = true;
    tweendx.reset();
    startX = static_cast<int>(stageX);
    oldcoords.clear();
    for (auto& b : gamemodeButtons) oldcoords.push_back(b->x());
}

void MenuGameModeContainer::drag(double stageX) {
    if (!mousedown || oldcoords.size() != gamemodeButtons.size()) return;
    const int offset = static_cast<int>(stageX - startX);
    if (std::abs(offset) <= DRAG_THRESHOLD) return;
    dragging = true;
    // Counting from the press instead of the last move keeps rounding from adding up. It also
    // undoes an earlier wrap, which the correction below makes again.
    for (std::size_t i = 0; i < gamemodeButtons.size(); ++i) gamemodeButtons[i]->setX(oldcoords[i] + offset);
    buttonOutsideCorrection(offset);
}

void MenuGameModeContainer::release(double stageX) {
    mousedown = false;
    moveToCenter(stageX);
    dragging = false;
}

// Modes already past the centre in the direction of the swipe are skipped, so the row moves on
// instead of springing back. With modes at -130, 390 and 910 after a swipe to the left, 390 is
// chosen, although -130 is nearer, and dx becomes -390. With d at 0 the nearest on either side
// wins.
void MenuGameModeContainer::moveToCenter(double stageX) {
    const int d = static_cast<int>(stageX - startX);
    const MenuGameModeButton* chosen = nullptr;
    for (auto& b : gamemodeButtons) {
        if (d < 0 && b->x() < 0) continue;
        if (d > 0 && b->x() > 0) continue;
        if (!chosen || std::abs(b->x()) < std::abs(chosen->x())) chosen = b.get();
    }
    if (!chosen || chosen->x() == 0) return;
    Slide s;
    s.dx = static_cast<int>(std::trunc(0 - chosen->x()));
    s.sign = s.dx < 0 ? -1 : 1;
    for (auto& b : gamemodeButtons) s.xcoords.push_back(b->x());
    tweendx = std::move(s);
}

// Needs a slide in tweendx. Distances of 200 or more take one second, shorter ones less: a dx of
// -130 runs at 200 units per second, so 16 ms give a current of 3.2 and an offset of -3, and it
// ends after 650 ms.
bool MenuGameModeContainer::HandleTweenFrame(double elapsed) {
    Slide& s = *tweendx;
    const double speed = std::max<double>(std::abs(s.dx), MIN_SPEED);
    s.current += speed * elapsed / 1000.0;
    int offset = static_cast<int>(std::trunc(s.current * s.sign));
    const bool done = s.current >= std::abs(s.dx);
    if (done) {
        s.current = s.dx;
        // The last step may overshoot, so the end position is set from the exact distance.
        offset = s.dx;
    }
    for (std::size_t i = 0; i < gamemodeButtons.size() && i < s.xcoords.size(); ++i)
        gamemodeButtons[i]->setX(s.xcoords[i] + offset);
    return done;
}

void MenuGameModeContainer::frameTick(double frametime) {
    if (!tweendx) return;
    const bool done = HandleTweenFrame(frametime);
    // This reads the slide's sign, so it has to come before the reset, also on the last frame.
    buttonOutsideCorrection(tweendx->sign);
    if (done) tweendx.reset();
}

// Only the sign of `move` counts, and one call moves one mode at most. The order of
// gamemodeButtons stays as it was, which keeps the indices of oldcoords and xcoords matching.
void MenuGameModeContainer::buttonOutsideCorrection(int move) {
    auto extreme = [this](bool leftmost) {
        MenuGameModeButton* best = gamemodeButtons.front().get();
        for (auto& b : gamemodeButtons)
            if (leftmost ? b->x() < best->x() : b->x() > best->x()) best = b.get();
        return best;
    };
    for (auto& b : gamemodeButtons) {
        if (move > 0 && b->x() > borderr) {
            RelPlacement::placeXYRelToTarget(*b, *extreme(true), RelPlacement::offsetmode_left, margin,
                                             RelPlacement::offsetmode_centery, 0);
            return;
        }
        if (move < 0 && b->x() < borderl) {
            RelPlacement::placeXYRelToTarget(*b, *extreme(false), RelPlacement::offsetmode_right, margin,
                                             RelPlacement::offsetmode_centery, 0);
            return;
        }
    }
}

void MenuGameModeContainer::onGameModeClicked(MenuGameModeButton& button, double stageX) {
    // A mode less than TAP_RADIUS off the centre still counts, so the row may need a slide
    // afterwards; the choice is reported without waiting for it.
    if (dragging || tweendx || std::abs(button.x()) >= TAP_RADIUS) return;
    TweenTools::scale(button.self(), 0.9, 0.1);
    moveToCenter(stageX);
    SoundBox::instance().playClick();
    if (onGameModeChosen) onGameModeChosen(button.id);
}

// Of two modes equally far from the centre, the earlier one in carousel order is returned.
const MenuGameModeButton& MenuGameModeContainer::centred() const {
    const MenuGameModeButton* best = gamemodeButtons.front().get();
    for (auto& b : gamemodeButtons)
        if (std::abs(b->x()) < std::abs(best->x())) best = b.get();
    return *best;
}

}  // namespace tavlora
