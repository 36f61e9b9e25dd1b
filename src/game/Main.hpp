#pragma once
#include <memory>
#include <string>

#include "framework/SimpleGame.hpp"
#include "game/data/review/ReviewBook.hpp"
#include "game/data/stats/PlayerStatisticsMap.hpp"
#include "game/screens/GameCycleScreen.hpp"
#include "game/screens/LanguageSelectScreen.hpp"
#include "game/screens/LoadScreen.hpp"
#include "game/screens/gameover/GameOverScreen.hpp"
#include "game/screens/SettingsScreen.hpp"
#include "game/screens/menuscreen/MenuScreen.hpp"
#include "game/screens/multipicture/data/MultiPictureDbHandler.hpp"
#include "game/screens/statsscreen/StatsScreen.hpp"
#include "game/util/SocialShareUtil.hpp"

namespace tavlora {

// The game's application object: fixes the design canvas, queues the global assets, registers
// the services, creates every screen once and answers the navigation events on the bus.
class Main : public SimpleGame {
public:
    static constexpr const char* ADS_STAT = "ads.stat";
    // The social application id, a setting of the build (the same for Android and iOS).
    static constexpr const char* SOCIAL_APP_ID = "tavlora-social-app";

    Main();
    ~Main() override;
    std::string className() const override { return "Main"; }

    static Main* instance;

    std::shared_ptr<LoadScreen> firstscreen;
    std::shared_ptr<MenuScreen> menuscreen;
    std::shared_ptr<LanguageSelectScreen> languageSelectScreen;
    std::shared_ptr<SettingsScreen> settingsScreen;
    // The game screens, written by the language selection before it sends their events.
    std::shared_ptr<GameCycleScreen> flashCardGameScreen;
    std::shared_ptr<GameCycleScreen> spellingGameScreen;
    std::shared_ptr<GameCycleScreen> multiPictureGameScreen;
    // The game screens hand their result to the game-over screen before sending "GOTO_GAMEOVER".
    std::shared_ptr<GameOverScreen> gameoverScreen;
    std::shared_ptr<StatsScreen> statsScreen;
    // Made on the turn after the first frame (at once when the game is built without a runtime).
    std::unique_ptr<PlayerStatisticsMap> playerStatistics;
    // The word database, built by the first game screen that needs it and kept for the run.
    std::shared_ptr<MultiPictureDbHandler> dbHandler;
    bool showAds = true;
    std::unique_ptr<SocialShareUtil> socialShareUtil;

    // Builds `dbHandler` from the main queue's "worddb" text on the first call, then releases
    // that text; later calls keep the database.
    void InitDbHandlerIfNeeded();
    // The review of missed words, over the word database (built first when needed).
    std::shared_ptr<ReviewBook> reviewBook;
    std::shared_ptr<ReviewBook> InitReviewBookIfNeeded();

    static SimpleLoader& GetLoader() { return loader(); }

    void init() override;

private:
    // Loads and shows `screen` whenever `eventType` is sent on the bus.
    void navigateOn(const char* eventType, SimpleScreen::Ptr screen);
    static bool readAdsSwitch();
    engine::Lifetime life_;   // the navigation handlers on the bus and the device's app notifications
};

}  // namespace tavlora
