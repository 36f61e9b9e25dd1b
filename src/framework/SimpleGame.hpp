#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/Lifetime.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/display/Node.hpp"
#include "framework/BackKey.hpp"
#include "framework/DoubleTapGuard.hpp"
#include "framework/Plugin.hpp"
#include "framework/SimpleLoader.hpp"
#include "framework/SimpleScreen.hpp"

namespace tavlora {

// Raised by `init` when the configuration document is missing: start-up stops there. Its text is
// what the player is told (sent with STARTUP_STOPPED; the load screen shows it).
struct StartupError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The application object and root of the display tree: three layers (background, screens,
// overlays), the plug-in registry, the main asset queue, the shared event bus, and the loading
// and switching of screens.
class SimpleGame : public engine::Node {
public:
    using PluginFactory = std::function<std::unique_ptr<Plugin>(SimpleGame&)>;

    static constexpr const char* CONFIG_MISSING =
        "Something went wrong, config xml not available, we probably dont want the game to initialize like this";
    static constexpr std::int64_t MIN_LOADSCREEN_MS = 3000;

    explicit SimpleGame(bool bindLoadFunction = true);
    ~SimpleGame() override;
    std::string className() const override { return "SimpleGame"; }

    // --- class-wide state (one per process)
    static std::vector<PluginFactory> plugins;      // registered at start, in order
    static std::vector<PluginFactory> devplugins;   // only under a debugging runtime
    static std::vector<std::unique_ptr<Plugin>> _loadedPlugins;
    static bool bgActivateBeforeAdd;
    static engine::EventDispatcher& events();       // the shared bus
    static SimpleLoader& loader();                  // the main asset queue
    static engine::Node& backgroundholder();
    // Replaces whatever the background layer shows by `node`.
    static void setBackground(engine::Node::Ptr node);
    // The bars beside a fitted canvas take `rgb`, or the game's `stageBackground` when unset.
    static void setBarColour(std::optional<std::uint32_t> rgb);
    // Fresh bus, main queue, background layer and plug-in lists (tests build several games).
    static void resetClassState();

    // --- per instance
    std::int64_t startuptime = 0;
    int screenchangeTimeout = 20;
    SimpleScreen::Ptr loadscreen;
    SimpleScreen::Ptr currentScreen;
    SimpleScreen::Ptr currentPopup;
    std::optional<bool> autoShow;
    bool autoStageSize = true;
    // The colour the stage shows where the canvas does not reach (the bars beside a canvas
    // fitted into a screen of another shape).
    std::uint32_t stageBackground = 0x000000;
    bool bindLoadFunction;

    engine::Node& screenholder() { return *screenholder_; }
    engine::Node& overlayholder() { return *overlayholder_; }
    const DoubleTapGuard& doubleTapGuard() const { return doubleTap_; }
    // True from the request to show a screen or popup until it has been activated.
    bool screenChanging() const { return screenComing_ || popupComing_; }

    SimpleScreen::Ptr preloadscreen(SimpleScreen::Ptr screen, bool autoShow = true);
    SimpleScreen::Ptr displayscreen(SimpleScreen::Ptr screen);
    void popup(SimpleScreen::Ptr screen);
    void closePopup();
    void registerPlugins();
    // Runs once loading is done and the load screen has been up long enough. The base checks the
    // configuration document and throws StartupError when it is missing.
    virtual void init();
    void SetLoadFunction(std::function<void(engine::Event&)> listener);
    void FireOnloaded();

    bool initCalled() const { return initCalled_; }
    bool startupStopped() const { return startupStopped_; }

protected:
    // Base initialisation, called by the derived class at the end of its constructor: logging,
    // the three layers, the plug-ins, then waiting for the stage.
    void initialize();
    // Runs `fn` on the turn after the first frame, for start-up work that the load screen does not
    // show; at once where there is no runtime (a game built alone in a test). Tied to the game.
    void afterFirstFrame(std::function<void()> fn);

private:
    engine::Node::Ptr screenholder_, overlayholder_;
    engine::Subscription stageSub_;
    DoubleTapGuard doubleTap_;
    BackKey backKey_{*this, &doubleTap_};
    std::uint64_t screensShown_ = 0;   // counts displayscreen calls: a delayed activation checks it is the last
    bool initCalled_ = false, startupStopped_ = false;
    bool screenComing_ = false, popupComing_ = false;
    // The screen or popup in front has been activated.
    void started();
    void onAddedToStage();
    void onMainLoaded();
    void runInit();
    // Listeners on the screens, the bus and the main queue (which outlive a game in tests) and the
    // delayed calls of the shell end with the game.
    engine::Lifetime life_;
};

}  // namespace tavlora
