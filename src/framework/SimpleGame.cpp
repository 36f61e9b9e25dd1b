/*
 * Takes the game from start-up to its changing screens. initialize stacks the layers and builds
 * the plugins; reaching the stage sets up scaling, the back key, the load screen and the main
 * queue; the end of loading sends CONFIG_LOADED and, after a minimum time, leads to init. From
 * then on displayscreen swaps the current screen, and popup lays another over it. The event bus,
 * the loader and the background layer belong to the class rather than to one game object, and stay
 * until resetClassState replaces them.
 */
#include "framework/SimpleGame.hpp"

#include <algorithm>

#include "engine/Runtime.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/device/DeviceInfo.hpp"
#include "engine/display/Stage.hpp"
#include "framework/SimpleGameEvent.hpp"
#include "framework/plugins/PluginAnalytics.hpp"
#include "framework/plugins/PluginConfig.hpp"
#include "framework/plugins/PluginLanguage.hpp"
#include "framework/plugins/PluginSettings.hpp"
#include "framework/plugins/PluginStyleChanger.hpp"
#include "framework/plugins/PluginStyles.hpp"
#include "framework/utils/Dimensions.hpp"
#include "framework/utils/Log.hpp"

namespace tavlora {

namespace {

// Wraps a plugin type in a function that builds it later, so the lists can be filled before there
// is a game to hand to the constructor.
template <typename P>
SimpleGame::PluginFactory factory() {
    return [](SimpleGame& game) -> std::unique_ptr<Plugin> { return std::make_unique<P>(game); };
}

// The services every game starts with, in registration order.
std::vector<SimpleGame::PluginFactory> defaultPlugins() {
    return {
        factory<PluginConfig>(), factory<PluginLanguage>(), factory<PluginStyles>(),
        factory<PluginSettings>(), factory<PluginAnalytics>(),
    };
}

// Services that only a debugging runtime registers (the style inspector).
std::vector<SimpleGame::PluginFactory> defaultDevPlugins() { return {factory<PluginStyleChanger>()}; }

struct ClassState {
    std::unique_ptr<engine::EventDispatcher> bus = std::make_unique<engine::EventDispatcher>();
    std::unique_ptr<SimpleLoader> loader;
    engine::Node::Ptr background = std::make_shared<engine::Node>();
    std::uint32_t barColour = 0x000000;   // the game's stageBackground, once it is on the stage
};

// Subscription keys, so that asking twice for the same screen does not subscribe twice.
const char kPreloadKey = 0, kShowKey = 0, kPopupLoadKey = 0, kPopupShowKey = 0, kMainLoadKey = 0, kResizeKey = 0;

// The one ClassState is made on the first call, so static objects set up elsewhere can use it
// without depending on the order of their construction.
ClassState& state() {
    static ClassState s;
    return s;
}

void reportPageview(const std::string& screenName) { PluginAnalytics::pageview(screenName); }
void reportTiming(const std::string& category, const std::string& name, double seconds) {
    PluginAnalytics::timing(category, name, seconds);
}

}  // namespace

// registerPlugins reads this list during initialize, so a factory added after that makes no plugin
// for the running game.
std::vector<SimpleGame::PluginFactory> SimpleGame::plugins = defaultPlugins();
std::vector<SimpleGame::PluginFactory> SimpleGame::devplugins = defaultDevPlugins();
// The class owns the plugins, so destroying a game object does not destroy them; resetClassState
// does.
std::vector<std::unique_ptr<Plugin>> SimpleGame::_loadedPlugins;
bool SimpleGame::bgActivateBeforeAdd = false;

engine::EventDispatcher& SimpleGame::events() { return *state().bus; }

SimpleLoader& SimpleGame::loader() {
    auto& s = state();
    if (!s.loader) s.loader = std::make_unique<SimpleLoader>();
    return *s.loader;
}

engine::Node& SimpleGame::backgroundholder() { return *state().background; }

// A null node just empties the layer.
void SimpleGame::setBackground(engine::Node::Ptr node) {
    auto& holder = backgroundholder();
    holder.removeChildren();
    if (node) holder.addChild(std::move(node));
}

// Without a value the bars go back to the game's own stageBackground, which onAddedToStage has
// stored. The call has no effect while the background layer is off the stage.
void SimpleGame::setBarColour(std::optional<std::uint32_t> rgb) {
    if (engine::Stage* s = backgroundholder().stage()) s->setBackground(rgb.value_or(state().barColour));
}

// Plugins are destroyed first, while the bus and the loader still exist for their destructors.
// References taken earlier from events() or loader() must not be used after this call.
void SimpleGame::resetClassState() {
    _loadedPlugins.clear();
    auto& s = state();
    s.background->removeFromParent();
    s.bus = std::make_unique<engine::EventDispatcher>();
    s.loader.reset();
    s.background = std::make_shared<engine::Node>();
    s.barColour = 0x000000;
    plugins = defaultPlugins();
    devplugins = defaultDevPlugins();
    bgActivateBeforeAdd = false;
}

SimpleGame::SimpleGame(bool bind)
    : bindLoadFunction(bind),
      screenholder_(std::make_shared<engine::Node>()),
      overlayholder_(std::make_shared<engine::Node>()) {
    name = "game";
    backgroundholder().name = "backgroundholder";
    screenholder_->name = "screenholder";
    overlayholder_->name = "overlayholder";
}

SimpleGame::~SimpleGame() = default;

void SimpleGame::initialize() {
    Log::init("Game");
    // Children added later lie on top: background, then screens, then the overlay with popups and
    // the double-tap shield.
    addChild(state().background);
    addChild(screenholder_);
    addChild(overlayholder_);
    registerPlugins();
    // A game already on the stage gets no further ADDED_TO_STAGE event to wait for, so the set-up
    // runs directly.
    if (onStage()) {
        onAddedToStage();
        return;
    }
    stageSub_ = life_.subscribe(Node::events(), engine::events::ADDED_TO_STAGE, [this](engine::Event& e) {
        if (e.target && e.target != this) return;
        life_.unsubscribe(Node::events(), stageSub_);
        stageSub_ = {};
        onAddedToStage();
    });
}

void SimpleGame::registerPlugins() {
    // Plugins are built in list order, so one may rely on those before it, and the debugging ones
    // come last.
    for (const auto& make : plugins) _loadedPlugins.push_back(make(*this));
    if (engine::DeviceInfo::global().debuggingRuntime)
        for (const auto& make : devplugins) _loadedPlugins.push_back(make(*this));
}

void SimpleGame::onAddedToStage() {
    Dimensions::init(*this);
    if (engine::Stage* s = stage()) {
        s->setScaleMode(autoStageSize ? engine::ScaleMode::Cover : engine::ScaleMode::NoScale);
        state().barColour = stageBackground;
        s->setBackground(stageBackground);
        // After Dimensions (which listens first): the screens shown place their contents anew.
        life_.subscribe(s->events(), engine::events::RESIZE, [this](engine::Event&) {
            if (currentScreen) currentScreen->followDimensions();
            if (currentPopup) currentPopup->followDimensions();
        }, &kResizeKey);
        backKey_.attach(*s);
        doubleTap_.attach(*s);
    }
    if (loadscreen) displayscreen(loadscreen);
    // Both the reported load time and the minimum time of the load screen count from here.
    startuptime = engine::Scheduler::global().nowMs();
    if (bindLoadFunction)
        life_.once(loader().events(), engine::events::COMPLETE, [this](engine::Event&) { onMainLoaded(); },
                   &kMainLoadKey);
    // The main queue (the word file, the sounds, the menu's pictures) starts once the load screen
    // is up: the first frame shows none of it, and its workers would only compete with that frame.
    afterFirstFrame([] { loader().load(); });
}

// Without a running Runtime there is no frame to wait for, and fn runs before this returns.
void SimpleGame::afterFirstFrame(std::function<void()> fn) {
    if (engine::Runtime* rt = engine::Runtime::running())
        rt->afterFirstFrame(life_.guard(std::move(fn)));
    else
        fn();
}

// This subscription is not held by life_, unlike the game's own, so whatever the listener captures
// must stay valid for as long as the shared loader can call it.
void SimpleGame::SetLoadFunction(std::function<void(engine::Event&)> listener) {
    loader().events().subscribe(engine::events::COMPLETE, std::move(listener));
}

// The way on for a game built with bindLoadFunction off, which does not listen for the end of the
// main queue itself.
void SimpleGame::FireOnloaded() { onMainLoaded(); }

void SimpleGame::onMainLoaded() {
    Log::notice("Loading ready");
    SimpleGameEvent loaded(SimpleGameEvent::CONFIG_LOADED);
    // Sent before init is scheduled, so plugins that set themselves up on this event are ready
    // when init runs.
    events().dispatch(loaded);
    const std::int64_t elapsed = engine::Scheduler::global().nowMs() - startuptime;
    reportTiming("load", "main", static_cast<double>(elapsed) / 1000.0);
    // If the minimum were 2000 ms, a load of 1500 ms would wait 500 ms more, and one of 2600 ms
    // would go on with a delay of 0.
    life_.callLater(std::max<std::int64_t>(0, MIN_LOADSCREEN_MS - elapsed), [this] { runInit(); });
}

void SimpleGame::runInit() {
    // Set before the call, so it already holds while init runs and stays set when init throws.
    initCalled_ = true;
    try {
        init();
    } catch (const StartupError& e) {
        // Already logged by init; the load screen stays, says why, and nothing else starts.
        startupStopped_ = true;
        SimpleGameEvent stopped(SimpleGameEvent::STARTUP_STOPPED);
        stopped.data = std::string(e.what());
        events().dispatch(stopped);
    }
}

void SimpleGame::init() {
    if (!PluginConfig::xml()) {
        // The loader's warning just before says why the file could not be used.
        Log::error(CONFIG_MISSING, PluginConfig::url);
        // runInit passes this text on in the STARTUP_STOPPED event, so it is worded for the
        // player.
        throw StartupError(std::string("The game cannot start: its file ") + PluginConfig::url +
                           " is missing or damaged. Please install the game again.");
    }
}

SimpleScreen::Ptr SimpleGame::preloadscreen(SimpleScreen::Ptr screen, bool show) {
    if (!screen) return screen;
    autoShow = show;
    // Not showing it also cancels the showing of any screen still loading (autoShow is one flag).
    screenComing_ = show;
    // The listener sits on the screen itself; a strong pointer in it could make the screen keep
    // itself alive.
    std::weak_ptr<SimpleScreen> weak = screen;
    life_.once(screen->events(), SimpleGameEvent::SCREEN_LOADED, [this, weak](engine::Event&) {
        auto s = weak.lock();
        // The flag is read when loading ends, not when it was asked for, so a later call can
        // change whether this screen appears.
        if (s && autoShow.value_or(false)) displayscreen(s);
    }, &kPreloadKey);
    // Loading starts after the subscription, so a screen that reports itself loaded within this
    // call is not missed.
    screen->load();
    return screen;
}

SimpleScreen::Ptr SimpleGame::displayscreen(SimpleScreen::Ptr screen) {
    if (!screen) return screen;
    Log::debug("Display screen", screen);
    reportPageview(screen->screenName());
    if (currentScreen) {
        // Deactivated while still in the tree, so the old screen can wind down before it loses its
        // parent.
        currentScreen->deactivate();
        screenholder_->removeChild(currentScreen.get());
    }
    currentScreen = screen;
    screenComing_ = true;
    // Showing A, B and then A again within the delay gives the counts 1, 2 and 3. The first
    // activation of A finds its 1 no longer current and gives up, though A is in front again.
    const std::uint64_t shown = ++screensShown_;
    std::weak_ptr<SimpleScreen> weak = screen;
    life_.once(screen->events(), engine::events::ADDED_TO_STAGE, [this, weak, shown](engine::Event& e) {
        auto s = weak.lock();
        if (!s || (e.target && e.target != s.get())) return;
        // Only the screen still in front when the delay ends starts: one replaced meanwhile (or
        // shown again, which brings its own activation) would otherwise start its music, frame
        // ticks and listeners off the display tree.
        auto activate = [this, weak, shown] {
            auto live = weak.lock();
            if (!live || shown != screensShown_ || live != currentScreen || !live->onStage()) return;
            live->activate();
            screenComing_ = false;
            started();
        };
        // No delay: the next turn, in order with other work handed to it, so that a screen
        // shown before loading starts is active before any loading result arrives.
        if (screenchangeTimeout <= 0)
            engine::Scheduler::global().post(life_.guard(activate));
        else
            life_.callLater(screenchangeTimeout, activate);
    }, &kShowKey);
    if (bgActivateBeforeAdd) screen->ActivateBg();
    // On a game that is on the stage, adding the screen sets off the ADDED_TO_STAGE listener
    // above, which is why that is subscribed first.
    screenholder_->addChild(screen);
    doubleTap_.screenShown(*overlayholder_);
    SimpleGameEvent changed(SimpleGameEvent::SCREEN_CHANGED, screen);
    events().dispatch(changed);
    return screen;
}

// The popup passes through three steps: its pictures load, it joins the overlay, and it is
// activated at once, without the delay displayscreen uses. The screen below is neither removed nor
// deactivated.
void SimpleGame::popup(SimpleScreen::Ptr screen) {
    if (!screen) return;
    Log::notice("Opening popup", screen);
    reportPageview(screen->screenName());
    if (currentPopup) closePopup();
    currentPopup = screen;
    popupComing_ = true;
    std::weak_ptr<SimpleScreen> weak = screen;
    life_.once(screen->events(), SimpleGameEvent::SCREEN_LOADED, [this, weak](engine::Event&) {
        auto s = weak.lock();
        if (!s) return;
        life_.once(s->events(), engine::events::ADDED_TO_STAGE, [this, weak](engine::Event& e) {
            auto p = weak.lock();
            if (!p || (e.target && e.target != p.get())) return;
            SimpleGameEvent changed(SimpleGameEvent::SCREEN_CHANGED, p);
            events().dispatch(changed);
            p->activate();
            // A SCREEN_CHANGED listener or activate itself may have closed this popup or opened
            // another; the state then belongs to that one and is left alone.
            if (p != currentPopup) return;
            popupComing_ = false;
            started();
        }, &kPopupShowKey);
        overlayholder_->addChild(s);
    }, &kPopupLoadKey);
    screen->load();
}

void SimpleGame::started() {
    // While something is still coming in, a waiting back key would only be put off again, so it is
    // passed on once nothing is.
    if (!screenChanging()) backKey_.frontStarted();
}

void SimpleGame::closePopup() {
    // A popup that is still loading has not joined the overlay yet, so closing it does nothing.
    if (!currentPopup || currentPopup->parent() != overlayholder_.get()) return;
    overlayholder_->removeChild(currentPopup.get());
    currentPopup.reset();
    popupComing_ = false;
    // The uncovered screen counts as viewed again. The event below carries a null screen if none
    // was ever shown.
    if (currentScreen) reportPageview(currentScreen->screenName());
    SimpleGameEvent changed(SimpleGameEvent::SCREEN_CHANGED, currentScreen);
    events().dispatch(changed);
}

}  // namespace tavlora
