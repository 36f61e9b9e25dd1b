/*
 * Checks that the word database is built on request from the loaded text, and only once. The text
 * must have arrived in the main loader first; building then releases it, so a second call has to
 * keep the existing handler.
 */
#include <gtest/gtest.h>

#include "../support/ShellEnv.hpp"
#include "framework/SimpleGame.hpp"
#include "game/Main.hpp"

using tavlora::Main;
using tavlora::SimpleGame;

TEST(MainWordDb, DatabaseIsBuiltOnceAndTheWordFileTextReleased) {
    testsupport::ShellEnv env(testsupport::fixtures() / "game" / "mainassets");
    auto game = std::make_shared<Main>();
    // The statistics store exists from the start and has written each current-day file.
    ASSERT_TRUE(game->playerStatistics);
    EXPECT_EQ(game->playerStatistics->map.size(), 7u);
    EXPECT_TRUE(env.storage.existsPrivate("SVtoday.stat"));
    EXPECT_FALSE(game->dbHandler);

    env.stage->addChild(game);
    auto& main = SimpleGame::loader();
    // Waits for the word file alone, not for the complete queue.
    ASSERT_TRUE(env.settle([&] { return main.getTextContent("worddb") != nullptr; }));

    game->InitDbHandlerIfNeeded();
    ASSERT_TRUE(game->dbHandler);
    auto db = game->dbHandler;
    EXPECT_EQ(db->GetRecords().size(), 3u);
    EXPECT_EQ(db->levelMap.at("1").size(), 2u);
    EXPECT_EQ(main.getTextContent("worddb"), nullptr);

    // The source text is gone by now, so a rebuild would have nothing to read. The same pointer
    // and three records show that the call did nothing.
    game->InitDbHandlerIfNeeded();
    EXPECT_EQ(game->dbHandler, db);
    EXPECT_EQ(game->dbHandler->GetRecords().size(), 3u);
}
