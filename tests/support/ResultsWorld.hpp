#pragma once
// The whole game in-process on virtual time, started and past its load screen, for scenes of
// the game-over and statistics screens: they are reached by sending the navigation events on
// the bus, as the game screens and the menu do.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "UiTestEnv.hpp"
#include "engine/core/Clock.hpp"
#include "engine/services/Social.hpp"
#include "framework/LaunchOptions.hpp"
#include "framework/OutsideServices.hpp"
#include "framework/SimpleGame.hpp"
#include "framework/plugins/PluginChartboost.hpp"
#include "game/Main.hpp"
#include "game/data/stats/ResultHistory.hpp"

namespace resultstest {

struct WorldOptions {
    int w = 1080, h = 1920;
    engine::LocalDate today{2026, 12, 24};
    // Runs on the fresh data folder before the game starts (to store a history).
    std::function<void(engine::Storage&)> before;
    // Desktop sharing that writes what it would open to this file; empty: no sharing.
    std::filesystem::path shareLog;
};

struct ResultsWorld {
    uitest::UiTestEnv env;
    std::shared_ptr<tavlora::Main> game;

    explicit ResultsWorld(const WorldOptions& o = {}) : env(o.w, o.h) {
        env.rt->device().today = [d = o.today] { return d; };
        if (o.before) o.before(env.rt->storage());
        if (!o.shareLog.empty()) {
            tavlora::LaunchOptions launch;
            launch.shareLog = o.shareLog.string();
            tavlora::installOutsideServices(launch);
            sharing_ = true;
        }
        game = std::make_shared<tavlora::Main>();
        game->showAds = false;
        env.stage().addChild(game);
        EXPECT_TRUE(env.settle([&] { return tavlora::SimpleGame::loader().ready(); }));
        env.advance(3100);
        EXPECT_TRUE(game->initCalled());
    }
    ~ResultsWorld() {
        tavlora::PluginChartboost::shutdown();
        env.stage().removeChildren();
        game.reset();
        if (sharing_) engine::Social::setGlobal(nullptr);
    }

    static void store(engine::Storage& s, const tavlora::ResultHistory& h) {
        s.writePrivate(h.DaysFileName(), h.DaysFileText());
        s.writePrivate(h.TodayFileName(), h.TodayFileText());
    }

    // Sends `event` and runs until `screen` is shown and activated.
    bool go(const char* event, const tavlora::SimpleScreen::Ptr& screen) {
        tavlora::SimpleGame::events().dispatch(event);
        return env.settle([&] { return game->currentScreen == screen && screen->initialized && screen->onStage(); });
    }

    engine::VirtualClock& clock() { return dynamic_cast<engine::VirtualClock&>(env.rt->clock()); }

    // Snapshots go to $TAVLORA_SNAPSHOT_DIR when it is set (for looking at the screens).
    void snapshot(const std::string& name) {
        const char* dir = std::getenv("TAVLORA_SNAPSHOT_DIR");
        if (!dir) return;
        std::filesystem::create_directories(dir);
        env.rt->snapshot(std::filesystem::path(dir) / (name + ".png"));
    }

private:
    bool sharing_ = false;
};

}  // namespace resultstest
