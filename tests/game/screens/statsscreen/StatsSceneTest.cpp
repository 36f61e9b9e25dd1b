#include <gtest/gtest.h>

#include "../ResultsWorld.hpp"
#include "game/screens/statsscreen/StatsScreen.hpp"

using namespace tavlora;
using resultstest::ResultsWorld;
using resultstest::WorldOptions;

namespace {

TEST(StatsScene, SnapshotsOfAMonthInTwoLanguages) {
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1080, 2340}, std::pair{1536, 2048}}) {
        WorldOptions o;
        o.w = w;
        o.h = h;
        o.before = [](engine::Storage& s) {
            ResultsWorld::store(s, ResultHistory::Make("EN", {2026, 12, 24}, 30, 1));
            ResultsWorld::store(s, ResultHistory::Make("DE", {2026, 12, 24}, 30, 7920));
            ResultsWorld::store(s, ResultHistory::Make("FR", {2026, 12, 24}, 5, 3));
        };
        ResultsWorld world(o);
        ASSERT_TRUE(world.go("GotoStats", world.game->statsScreen));
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        world.snapshot("stats_EN_" + size);
        world.env.tap(*world.game->statsScreen->langbuttons[2]);
        world.env.advance(300);
        world.snapshot("stats_FR_" + size);
        world.env.tap(*world.game->statsScreen->langbuttons[3]);
        world.env.advance(300);
        EXPECT_EQ(world.game->statsScreen->lang, "DE");
        world.snapshot("stats_DE_" + size);
        world.env.press({540, 900});
        for (int i = 1; i <= 20; ++i) {
            world.env.stage().pointerMove(world.env.toScreen({300.0 + i * 40, 900}));
            world.env.advance(16);
        }
        world.env.release({940, 900});
        world.env.advance(100);
        world.snapshot("stats_DE_past_" + size);
    }
}

}  // namespace
