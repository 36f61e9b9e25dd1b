#include <gtest/gtest.h>

#include "../ResultsWorld.hpp"
#include "game/screens/gameover/GameOverScreen.hpp"

using namespace tavlora;
using resultstest::ResultsWorld;

namespace {

TEST(GameOverScene, Snapshots) {
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1080, 2340}, std::pair{1536, 2048}}) {
        ResultsWorld world(w, h);
        world.game->showAds = false;
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        for (int percent : {0, 30, 85, 100}) {
            world.game->gameoverScreen->SetParameters("3", percent, "EN", "gamemode spelling", "6 / 14");
            ASSERT_TRUE(world.go("GOTO_GAMEOVER", world.game->gameoverScreen));
            world.env.advance(400);
            world.snapshot("gameover_" + std::to_string(percent) + "_mid_" + size);
            world.env.advance(2000);
            world.snapshot("gameover_" + std::to_string(percent) + "_rest_" + size);
            auto& go = *world.game->gameoverScreen;
            std::printf("p=%d drawn=%f bad=%d deg=%d holder=%d\n", percent, go.drawnShare(), go.badpercent, go.pie->drawnDegrees(), go.pieholder->numChildren());
            // Through another screen, so the next showing is a fresh activation.
            ASSERT_TRUE(world.go("GotoStats", world.game->statsScreen));
        }
    }
}

}  // namespace
