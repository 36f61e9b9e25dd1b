#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Lifetime.hpp"
#include "engine/display/Node.hpp"
#include "framework/SimpleLoader.hpp"

namespace tavlora {

// Base of every screen. A screen lives for the whole run: it is loaded and shown on every visit
// and builds its display children once, in `init` (run by its first activation).
class SimpleScreen : public engine::Node {
public:
    using Ptr = std::shared_ptr<SimpleScreen>;

    SimpleScreen();

    // Path of the background picture, "none" for an empty background layer, or unset to keep
    // whatever background is showing.
    std::optional<std::string> background;
    // The colour of the bars beside a canvas fitted into a screen of another shape while this
    // screen's background shows (the colour its background reads as); unset: the game's own.
    std::optional<std::uint32_t> barColour;
    engine::AssetItem::Ptr backgroundloader;
    SimpleLoader loader;
    bool initialized = false;

    // The screen class's own name ("MenuScreen", …), used for page views and in `dump`.
    virtual std::string screenName() const { return "SimpleScreen"; }
    std::string className() const override { return screenName(); }

    // Queues the background (sized to cover the canvas), starts the queue, and sends
    // "ScreenLoaded" on itself once everything has loaded (at once when it already has).
    virtual void load();
    virtual void init();
    virtual void activate();
    virtual void deactivate() {}
    virtual void ActivateBg();
    // Places the screen's contents again from the visible edges (Dimensions) after they changed:
    // a turned device, a resized window, new safe-area insets. Runs while the screen is shown
    // when they change, and at its next activation when they changed while it was away. The
    // default has nothing to place.
    virtual void relayout() {}
    // Runs relayout() when the edges changed since the contents were last placed (the shell calls
    // it for the screens shown when they change; activate() calls it too).
    void followDimensions();
    // What the device's back key presses on this screen (BackKey): by default the top-most
    // visible node named "button_back"; none when the screen has no back button. Screens whose
    // back action is another button say so here.
    virtual engine::Node* backButton();

private:
    void sendLoaded();
    // The wait for this screen's own queue. Screens keep their own `life_` as their last member;
    // this one belongs to the base and ends with it.
    engine::Lifetime loadLife_;
    // The Dimensions revision the contents were last placed for; none until init() placed them.
    std::optional<std::uint64_t> laidOutFor_;
};

}  // namespace tavlora
