#pragma once
// The whole game in-process on virtual time, started and past its load screen, for scenes of
// the game-over and statistics screens: they are reached by sending the navigation events on
// the bus, as the game screens and the menu do.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "../../support/UiTestEnv.hpp"
#include "framework/SimpleGame.hpp"
#include "framework/plugins/PluginChartboost.hpp"
#include "game/Main.hpp"
#include "game/data/stats/ResultHistory.hpp"

namespace resultstest {

struct ResultsWorld {
    uitest::UiTestEnv env;
    std::shared_ptr<tavlora::Main> game;

    // `before` runs on the fresh data folder before the game starts (to store a history).
    template <class Before>
    ResultsWorld(int w, int h, engine::LocalDate today, Before before) : env(w, h) {
        env.rt->device().today = [today] { return today; };
        before(env.rt->storage());
        start();
    }
    explicit ResultsWorld(int w = 1080, int h = 1920, engine::LocalDate today = {2026, 12, 24})
        : ResultsWorld(w, h, today, [](engine::Storage&) {}) {}
    ~ResultsWorld() {
        tavlora::PluginChartboost::shutdown();
        env.stage().removeChildren();
        game.reset();
    }

    void start() {
        game = std::make_shared<tavlora::Main>();
        env.stage().addChild(game);
        EXPECT_TRUE(env.settle([&] { return tavlora::SimpleGame::loader().ready(); }));
        env.advance(3100);
        EXPECT_TRUE(game->initCalled());
    }

    static void store(engine::Storage& s, const tavlora::ResultHistory& h) {
        s.writePrivate(h.DaysFileName(), h.DaysFileText());
        s.writePrivate(h.TodayFileName(), h.TodayFileText());
    }

    // Sends `event` and runs until `screen` is shown and activated.
    bool go(const char* event, const tavlora::SimpleScreen::Ptr& screen) {
        tavlora::SimpleGame::events().dispatch(event);
        bool ok = env.settle([&] { return game->currentScreen == screen && screen->initialized; });
        env.advance(50);
        return ok;
    }

    // Snapshots go to $TAVLORA_SNAPSHOT_DIR when it is set (for looking at the screens).
    void snapshot(const std::string& name) {
        const char* dir = std::getenv("TAVLORA_SNAPSHOT_DIR");
        if (!dir) return;
        std::filesystem::create_directories(dir);
        env.rt->snapshot(std::filesystem::path(dir) / (name + ".png"));
    }
};

}  // namespace resultstest
