/*
 * Carries the main menu from queuing its pictures to leaving for another screen. The constructor
 * only queues files and init() builds the nodes from them, so the queues should be loaded in
 * between. activate() starts the music and a frame callback that hands measured time to the
 * carousel, and deactivate() ends both. Taps on the corner buttons and the carousel's choice go
 * out as navigation events on SimpleGame's dispatcher; the screen change itself is left to whoever
 * listens there.
 */
#include "game/screens/menuscreen/MenuScreen.hpp"

#include <algorithm>

#include "engine/assets/AssetLoader.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/display/Stage.hpp"
#include "framework/SimpleGame.hpp"
#include "framework/plugins/PluginAnalytics.hpp"
#include "framework/plugins/PluginChartboost.hpp"
#include "framework/utils/Dimensions.hpp"
#include "framework/utils/Trace.hpp"
#include "game/Main.hpp"
#include "game/events/TavloraGameEvents.hpp"
#include "game/screens/BarColours.hpp"
#include "game/screens/SettingsScreen.hpp"
#include "game/screens/SoundBox.hpp"
#include "game/util/ConfigReader.hpp"
#include "game/util/TweenTools.hpp"

namespace tavlora {

MenuScreen::MenuScreen(SimpleLoader& mainQueue) : gameloader(mainQueue) {
    name = "MenuScreen";
    background = BACKGROUND;
    barColour = BarColours::MENU_SKY;
    // The embedded picture lies under everything else; it comes with the menu's own queue, so
    // it is there before the menu is first shown.
    backgroundBMP = engine::Bitmap::create();
    backgroundBMP->name = "backgroundBMP";
    backgroundBMP->setTouchable(false);
    addChild(backgroundBMP);
    backgroundItem_ = loader.appendImage(EMBEDDED_BACKGROUND, "menu_background");

    gameloader.appendImage("assets/menuscreen/logo.png", "menu_logo");
    gameloader.append(MenuStatsButton::prepareLoader()->queue());
    gameloader.append(MenuSettingsButton::prepareLoader()->queue());
    // The mode buttons made in init() take their pictures from the class-wide loader that this
    // call creates, so it has to come before them.
    gameloader.append(MenuGameModeButton::prepareLoader()->queue());
}

MenuScreen::~MenuScreen() = default;

double MenuScreen::sideMargin() { return Dimensions::W * 0.05; }

void MenuScreen::init() {
    SimpleScreen::init();
    // The language is set before the carousel is built, because each mode button translates and
    // fits its label in its constructor.
    SettingsScreen::ReadAndSetLang();
    if (auto pixels = backgroundItem_ ? backgroundItem_->rawPicture() : nullptr) backgroundBMP->setBitmapData(pixels);

    btn_stats = std::make_shared<MenuStatsButton>();
    btn_settings = std::make_shared<MenuSettingsButton>();
    layoutBottomButtons();
    addChild(btn_stats);
    addChild(btn_settings);
    life_.subscribe(btn_stats->events(), engine::events::TAP, [this](engine::Event&) { onStatsTap(); });
    life_.subscribe(btn_settings->events(), engine::events::TAP, [this](engine::Event&) { onSettingsTap(); });

    gamemodeContainer = std::make_shared<MenuGameModeContainer>();
    gamemodeContainer->setPosition(Dimensions::CENTERX, Dimensions::CENTERY);
    gamemodeContainer->onGameModeChosen = [this](const std::string& id) { onGameModeChosen(id); };
    addChild(gamemodeContainer);

    logo = gameloader.getImage("menu_logo");
    if (!logo) logo = std::make_shared<engine::Node>();
    logo->name = "logo";
    // The carousel must exist by now, as its height places the logo: with a height of 900 the
    // logo's bottom edge lies 500 units above the middle of the canvas.
    logo->setPosition(Dimensions::W / 2.0 - logo->width() / 2,
                      Dimensions::H / 2.0 - gamemodeContainer->height() / 1.8 - logo->height());
    addChild(logo);

    if (engine::Stage* s = stage()) {
        // The dispatcher is remembered so that the handler can be removed later without asking for
        // the stage again.
        keyEvents_ = &s->events();
        keySub_ = life_.subscribe(*keyEvents_, engine::events::KEY_DOWN, [this](engine::Event& e) { menuKey(e); });
    }
    life_.once(events(), engine::events::REMOVED_FROM_STAGE, [this](engine::Event&) { onRemovedFirstTime(); });

    if (Main::instance && Main::instance->showAds) bootUpInterstitial();
}

// Valid only after init(), which makes the two buttons.
void MenuScreen::relayout() { layoutBottomButtons(); }

void MenuScreen::layoutBottomButtons() {
    // From the visible edges, so that the buttons stay whole on screens narrower than the canvas.
    const double m = sideMargin();
    // The buttons' origin is their centre, hence the half widths. With LEFT at 100, a margin of 50
    // and a button 200 wide, x is 250 and the button's left edge lies at 150.
    btn_stats->setPosition(Dimensions::LEFT + m + btn_stats->width() / 2,
                           Dimensions::BOTTOM - btn_stats->height() / 2 - BOTTOM_GAP);
    btn_settings->setPosition(Dimensions::RIGHT - (m + btn_settings->width() / 2),
                              Dimensions::BOTTOM - btn_settings->height() / 2 - BOTTOM_GAP);
}

void MenuScreen::bootUpInterstitial() {
    ConfigReader reader;
    reader.readConfig(FIRST_INSTALL_FILE);
    // Without a stored marker the default false leads to the branch that writes it, so that run
    // shows no interstitial and later ones do.
    if (reader.tryGetBool("firstinstalldone", false)) {
        Trace("firstbootdone");
        PluginChartboost::showInterstitial("BootUp", [] {});
    } else {
        Trace("firstboot not done");
        reader.SaveConfig(FIRST_INSTALL_FILE, {"firstinstalldone", "1"});
    }
}

// Subscribed with once(), so it runs for the first removal alone. The next activate() puts the
// carousel's stage handlers back.
void MenuScreen::onRemovedFirstTime() {
    if (keyEvents_) life_.unsubscribe(*keyEvents_, keySub_);
    keyEvents_ = nullptr;
    if (gamemodeContainer) gamemodeContainer->deactivate();
}

void MenuScreen::activate() {
    PluginAnalytics::pageview("MainMenu");
    SimpleScreen::activate();
    SoundBox::instance().playMusic(MUSIC);
    // The value -1 makes the next tick start its own time measurement, so the time spent on other
    // screens does not count towards a slide.
    lastframe = -1;
    slidingAtLastTick_ = false;
    // Frames only while the carousel slides: at rest the loop may sleep until the next input.
    if (!frameId_)
        frameId_ = life_.onFrame([this](double) { frameTick(); }, [this] { return gamemodeContainer->sliding(); });
    gamemodeContainer->activate();
    // The menu is up: the files a game needs later may come now, behind it.
    engine::AssetLoaderImpl::fetchRestInBackground();
}

// A slide still under way is kept in the carousel and goes on after the next activate().
void MenuScreen::deactivate() {
    if (frameId_) life_.removeFrame(frameId_);
    frameId_ = 0;
    SoundBox::instance().stopMusic(std::string(MUSIC));
    SimpleScreen::deactivate();
}

// Turns clock readings into the carousel's time step. The first tick after activate() measures 0
// and is raised to 1 ms; a tick after 5000 ms of rest counts as 17; during a slide a slow frame of
// 100 ms counts in full, so the slide keeps its speed.
void MenuScreen::frameTick() {
    const std::int64_t now = engine::Scheduler::global().nowMs();
    if (lastframe == -1) lastframe = now;
    std::int64_t elapsed = now - lastframe;
    // While the carousel rests the loop sleeps, so the frame that starts a slide may come long
    // after the previous one: it advances the slide by one frame at most, as on a steady 60 Hz.
    if (!slidingAtLastTick_) elapsed = std::min<std::int64_t>(elapsed, 17);
    if (elapsed <= 0) elapsed = 1;
    gamemodeContainer->frameTick(static_cast<double>(elapsed));
    // Read after the tick, so a slide that has just ended already counts as rest and the next one
    // starts with the capped step.
    slidingAtLastTick_ = gamemodeContainer->sliding();
    lastframe = now;
}

void MenuScreen::onStatsTap() {
    TweenTools::scale(btn_stats, 0.8, 0.1);
    SoundBox::instance().playClick();
    PluginAnalytics::event("MainMenu", "HighscoresScreenClick");
    TavloraGameEvents e(TavloraGameEvents::GOTO_STATSSCREEN);
    SimpleGame::events().dispatch(e);
}

void MenuScreen::onSettingsTap() {
    TweenTools::scale(btn_settings, 0.8, 0.1);
    SoundBox::instance().playClick();
    PluginAnalytics::event("MainMenu", "InGameMenuClick");
    TavloraGameEvents e(TavloraGameEvents::GOTO_SETTINGSSCREEN);
    SimpleGame::events().dispatch(e);
}

void MenuScreen::onGameModeChosen(const std::string& id) {
    // The mode is stored before the event goes out, since the event itself does not carry it. The
    // click sound is missing here because the carousel has already played it.
    if (Main::instance && Main::instance->languageSelectScreen) Main::instance->languageSelectScreen->gamemode = id;
    PluginAnalytics::event("MainMenu", "MainMenuPlayClick", id);
    TavloraGameEvents e(TavloraGameEvents::GOTO_LANGUAGE);
    SimpleGame::events().dispatch(e);
}

}  // namespace tavlora
