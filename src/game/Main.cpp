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
    // 1. Every screen, created once; each queues its own pictures on its own queue.
    firstscreen = std::make_shared<LoadScreen>();
    gameoverScreen = std::make_shared<GameOverScreen>();
    statsScreen = std::make_shared<StatsScreen>();
    multiPictureGameScreen = std::make_shared<MultiPictureGameScreen>();
    spellingGameScreen = std::make_shared<SpellingGameScreen>();
    playerStatistics = std::make_unique<PlayerStatisticsMap>();
    languageSelectScreen = std::make_shared<LanguageSelectScreen>();
    settingsScreen = std::make_shared<SettingsScreen>();
    flashCardGameScreen = std::make_shared<FlashcardGameScreen>();
    // 2.
    PluginLanguage::SetToOSLang();
    // 3.
    instance = this;
    // 4-5.
    Dimensions::ForceMobileFirst = false;
    bgActivateBeforeAdd = true;
    // The menu queues its logo and button pictures on the main queue.
    menuscreen = std::make_shared<MenuScreen>(loader());
    // 7.
    screenchangeTimeout = 0;
    // 8.
    socialShareUtil = std::make_unique<SocialShareUtil>(SOCIAL_APP_ID, SOCIAL_APP_ID);
    // 9. The design canvas.
    Dimensions::W = 1080;
    Dimensions::H = 1920;
    // 10.
    loadscreen = firstscreen;
    // 11.
    showAds = readAdsSwitch();
    // 12.
    plugins.push_back([](SimpleGame& g) -> std::unique_ptr<Plugin> { return std::make_unique<PluginSound>(g); });
    plugins.push_back([](SimpleGame& g) -> std::unique_ptr<Plugin> { return std::make_unique<PluginChartboost>(g); });
    // 13-14. The global assets.
    loader().appendText("assets/database/database_complete.csv", "worddb");
    engine::AssetOptions loop;
    loop.loopForever = true;
    loader().appendSound("/assets/sounds/button.mp3", "button");
    loader().appendSound("/assets/sounds/main_menu.mp3", "main_menu", loop);
    loader().appendSound("/assets/sounds/right_answer.mp3", "right_answer");
    loader().appendSound("/assets/sounds/wrong_answer.mp3", "wrong_answer");
    // 15. Navigation: one line per screen.
    navigateOn(SimpleGameEvent::GOTO_MENU, menuscreen);
    navigateOn(TavloraGameEvents::GOTO_LANGUAGE, languageSelectScreen);
    navigateOn(TavloraGameEvents::GOTO_SETTINGSSCREEN, settingsScreen);
    navigateOn(TavloraGameEvents::GOTO_FLASHCARDGAME, flashCardGameScreen);
    navigateOn(TavloraGameEvents::GOTO_GAMEOVER, gameoverScreen);
    navigateOn(TavloraGameEvents::GOTO_STATSSCREEN, statsScreen);
    navigateOn(TavloraGameEvents::GOTO_MULTIPICTURE, multiPictureGameScreen);
    navigateOn(TavloraGameEvents::GOTO_SPELLINGGAME, spellingGameScreen);
    auto& device = engine::DeviceInfo::global().events;
    life_.subscribe(device, engine::events::ACTIVATE, [](engine::Event&) { Trace("onActivate"); });
    life_.subscribe(device, engine::events::DEACTIVATE, [](engine::Event&) { Trace("onDeactivate"); });
    // 16. Base initialisation: logging, layers, plug-ins, then waiting for the stage.
    initialize();
    // 17.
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

void Main::init() {
    SimpleGame::init();
    Trace("Game initialised");
    preloadscreen(menuscreen);
}

}  // namespace tavlora
