#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Lifetime.hpp"
#include "engine/display/Node.hpp"
#include "game/screens/menuscreen/MenuGameModeButton.hpp"

namespace tavlora {

// The endless carousel of game modes, its origin at the centre of the middle mode. The player
// drags it sideways; on release it slides (linearly, at |distance| but at least 200 units per
// second) to the mode nearest the centre in the direction of the swipe, and a mode that passes
// a border is moved to the other end, so it never runs out. A tap opens the language selection
// only on the centred mode of a carousel at rest.
class MenuGameModeContainer : public engine::Node {
public:
    static constexpr int margin = 20;            // gap between neighbouring modes
    static constexpr int DRAG_THRESHOLD = 5;     // a press moved this far or less is no drag
    static constexpr double MIN_SPEED = 200;     // units per second
    static constexpr double TAP_RADIUS = 150;    // a tap counts only this close to the centre
    static constexpr double BORDER_BEYOND = 200; // how far past the outer modes the wrap borders lie

    // The slide in progress.
    struct Slide {
        int dx = 0;                   // signed total distance
        double current = 0;           // distance covered so far
        int sign = 1;
        std::vector<double> xcoords;  // every mode's x when the slide started
    };

    MenuGameModeContainer();
    ~MenuGameModeContainer() override;
    std::string className() const override { return "MenuGameModeContainer"; }

    std::vector<MenuGameModeButton::Ptr> gamemodeButtons;
    std::shared_ptr<engine::Node> buttonHolder;
    int borderl = 0, borderr = 0;
    int startX = 0;
    std::vector<double> oldcoords;
    bool dragging = false, mousedown = false;
    std::optional<Slide> tweendx;

    // Called with the identifier of a centred mode the player tapped at rest.
    std::function<void(const std::string& id)> onGameModeChosen;

    // Labels in the current language; listens to presses and releases anywhere on the stage.
    void activate();
    void deactivate();
    // Advances a slide by `frametime` ms.
    void frameTick(double frametime);
    // A slide is under way (frames are wanted until it ends).
    bool sliding() const { return tweendx.has_value(); }

    // The pointer handlers, public for the menu's tests to drive a gesture step by step.
    void press(double stageX);
    void drag(double stageX);
    void release(double stageX);
    void moveToCenter(double stageX);
    void onGameModeClicked(MenuGameModeButton& button, double stageX);
    // Moves the first mode found beyond a border (in the direction of `move`) to the other end.
    void buttonOutsideCorrection(int move);
    // True when the slide has covered its distance.
    bool HandleTweenFrame(double elapsed);

    // The mode nearest the centre (the one a tap at rest would open).
    const MenuGameModeButton& centred() const;

private:
    bool stageListening_ = false;
    engine::Subscription stageDown_, stageUp_;
    engine::EventDispatcher* stageEvents_ = nullptr;
    engine::Lifetime life_;
};

}  // namespace tavlora
