#pragma once
// A game screen of the game on a headless stage with virtual time, the shipped word file (or a
// small one of the test's own) and the bus events it sends, for the scene tests of the game modes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../support/UiTestEnv.hpp"
#include "engine/storage/Storage.hpp"
#include "game/events/TavloraGameEvents.hpp"
#include "game/screens/multipicture/data/MultiPictureDbHandler.hpp"

namespace gamescreentest {

inline std::shared_ptr<tavlora::MultiPictureDbHandler> shippedDb() {
    static auto db = [] {
        auto h = std::make_shared<tavlora::MultiPictureDbHandler>();
        h->LoadCSV(engine::Storage::global().readAsset("assets/database/database_complete.csv").value_or(""));
        return h;
    }();
    return db;
}

template <class Screen>
struct GameScreenWorld {
    uitest::UiTestEnv env;
    std::shared_ptr<Screen> screen = std::make_shared<Screen>();
    std::vector<std::string> bus;
    std::vector<engine::Subscription> subs;

    explicit GameScreenWorld(int w = 1080, int h = 1920, std::shared_ptr<tavlora::MultiPictureDbHandler> db = {},
                             const std::string& lang = "EN", const std::string& level = "1")
        : env(w, h) {
        screen->db = db ? db : shippedDb();
        screen->workinglang = lang;
        screen->workingdifficulty = level;
        for (const char* t : {tavlora::TavloraGameEvents::GOTO_GAMEOVER, tavlora::SimpleGameEvent::GOTO_MENU})
            subs.push_back(tavlora::SimpleGame::events().subscribe(t, [this, t](engine::Event&) { bus.push_back(t); }));
        EXPECT_TRUE(env.load(screen->loader));
        env.stage().addChild(screen);
        screen->activate();
        // The first game of a fresh install opens under the help; tap it away.
        env.tap(*screen->help->GetOverlay());
    }
    ~GameScreenWorld() {
        for (auto& s : subs) tavlora::SimpleGame::events().unsubscribe(s);
    }
    GameScreenWorld(const GameScreenWorld&) = delete;
    GameScreenWorld& operator=(const GameScreenWorld&) = delete;

    // Runs until the current question is open for a decision.
    bool shown() {
        return env.settle([&] { return !screen->waitingforclick; });
    }
    // Lets the feedback animation of a decision run out.
    void feedback() { env.advance(2300); }
};

}  // namespace gamescreentest
