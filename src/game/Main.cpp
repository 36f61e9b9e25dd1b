#include "game/Main.hpp"

#include "engine/device/DeviceInfo.hpp"
#include "framework/plugins/PluginChartboost.hpp"
#include "framework/plugins/PluginLanguage.hpp"
#include "framework/plugins/PluginSound.hpp"
#include "framework/utils/DebugLogHttp.hpp"
#include "framework/utils/Dimensions.hpp"
#include "framework/utils/Trace.hpp"
#include "game/events/TavloraGameEvents.hpp"
#include "game/screens/flashcard/FlashcardGameScreen.hpp"
#include "game/screens/multipicture/MultiPictureGameScreen.hpp"
#include "game/screens/spellingscreen/SpellingGameScreen.hpp"
#include "game/util/ConfigReader.hpp"

namespace tavlora {

Main* Main::instance = nullptr;


bool Main::readAdsSwitch() {
    ConfigReader reader;
    reader.readConfig(ADS_STAT);
    return reader.tryGetBool("ads", true);
}

Main::Main() {
    // Every screen, created once for the whole run; each queues its own pictures on its own queue.
    firstscreen = std::make_shared<LoadScreen>();
    gameoverScreen = std::make_shared<GameOverScreen>();
    statsScreen = std::make_shared<StatsScreen>();
    multiPictureGameScreen = std::make_shared<MultiPictureGameScreen>();
    spellingGameScreen = std::make_shared<SpellingGameScreen>();
    languageSelectScreen = std::make_shared<LanguageSelectScreen>();
    settingsScreen = std::make_shared<SettingsScreen>();
    flashCardGameScreen = std::make_shared<FlashcardGameScreen>();
    // Until the settings say otherwise, the interface speaks the language of the system's locale.
    PluginLanguage::SetToOSLang();
    // Screens reach the game (its screens, statistics, word database) through `instance`.
    instance = this;
    // A screen wider than the canvas is cropped at the top and bottom, never narrowed to a phone's
    // shape. A screen's background is put up before the screen itself, so no frame shows the new
    // screen over the previous one's background.
    Dimensions::ForceMobileFirst = false;
    bgActivateBeforeAdd = true;
    // The menu queues its logo and button pictures on the main queue.
    menuscreen = std::make_shared<MenuScreen>(loader());
    // A screen that is shown starts on the next turn of the loop, without a pause.
    screenchangeTimeout = 0;
    // The sharing helper lives for the run; making it now reports the app's activation to Facebook.
    socialShareUtil = std::make_unique<SocialShareUtil>(SOCIAL_APP_ID, SOCIAL_APP_ID);
    // Everything is laid out on a 1080 by 1920 design canvas, scaled to cover the device's screen;
    // on a screen of another shape (held sideways, a wide window) the bars beside it are the sky
    // of the splash and the menu.
    stageBackground = 0x3f8fe8;
    Dimensions::W = 1080;
    Dimensions::H = 1920;
    // Shown as soon as the game is on the display tree, while the main queue loads.
    loadscreen = firstscreen;
    // The advertising switch the player's earlier runs left (on unless "ads.stat" says otherwise).
    showAds = readAdsSwitch();
    // The game's own services join the shell's, after them: sound, then advertising.
    plugins.push_back([](SimpleGame& g) -> std::unique_ptr<Plugin> { return std::make_unique<PluginSound>(g); });
    plugins.push_back([](SimpleGame& g) -> std::unique_ptr<Plugin> { return std::make_unique<PluginChartboost>(g); });
    // What every screen shares, on the main queue: the word file and the four sounds (the menu
    // music loops).
    loader().appendText("assets/database/database_complete.csv", "worddb");
    engine::AssetOptions loop;
    loop.loopForever = true;
    loader().appendSound("/assets/sounds/button.mp3", "button");
    loader().appendSound("/assets/sounds/main_menu.mp3", "main_menu", loop);
    loader().appendSound("/assets/sounds/right_answer.mp3", "right_answer");
    loader().appendSound("/assets/sounds/wrong_answer.mp3", "wrong_answer");
    // Screens never call each other: each navigation event on the bus loads and shows its screen.
    navigateOn(SimpleGameEvent::GOTO_MENU, menuscreen);
    navigateOn(TavloraGameEvents::GOTO_LANGUAGE, languageSelectScreen);
    navigateOn(TavloraGameEvents::GOTO_SETTINGSSCREEN, settingsScreen);
    navigateOn(TavloraGameEvents::GOTO_FLASHCARDGAME, flashCardGameScreen);
    navigateOn(TavloraGameEvents::GOTO_GAMEOVER, gameoverScreen);
    navigateOn(TavloraGameEvents::GOTO_STATSSCREEN, statsScreen);
    navigateOn(TavloraGameEvents::GOTO_MULTIPICTURE, multiPictureGameScreen);
    navigateOn(TavloraGameEvents::GOTO_SPELLINGGAME, spellingGameScreen);
    // The app going to the background and back is only traced here; the sound box pauses and
    // resumes the music itself.
    auto& device = engine::DeviceInfo::global().events;
    life_.subscribe(device, engine::events::ACTIVATE, [](engine::Event&) { Trace("onActivate"); });
    life_.subscribe(device, engine::events::DEACTIVATE, [](engine::Event&) { Trace("onDeactivate"); });
    // The statistics store reads the player's results and writes the day's files: nothing the load
    // screen shows, so it is made on the turn after the first frame (before the main queue starts).
    afterFirstFrame([this] { playerStatistics = std::make_unique<PlayerStatisticsMap>(); });
    // The shell's own start: logging, the three layers, the services, then waiting for the stage.
    initialize();
    // The debug log sink over HTTP stays off in the game.
    DebugLogHttp::enabled = false;
}

Main::~Main() {
    if (instance == this) instance = nullptr;
}

void Main::navigateOn(const char* eventType, SimpleScreen::Ptr screen) {
    life_.subscribe(events(), eventType, [this, screen](engine::Event&) { preloadscreen(screen); });
}

void Main::InitDbHandlerIfNeeded() {
    dbHandler = MultiPictureDbHandler::InitDbHandlerIfNeeded(dbHandler, []() -> std::optional<std::string> {
        if (const std::string* text = loader().getTextContent("worddb")) return *text;
        return std::nullopt;
    });
    if (auto item = loader().getText("worddb")) item->unload();
}

std::shared_ptr<ReviewBook> Main::InitReviewBookIfNeeded() {
    if (!reviewBook) {
        InitDbHandlerIfNeeded();
        reviewBook = std::make_shared<ReviewBook>(dbHandler);
    }
    return reviewBook;
}

void Main::init() {
    SimpleGame::init();
    Trace("Game initialised");
    preloadscreen(menuscreen);
}

}  // namespace tavlora
