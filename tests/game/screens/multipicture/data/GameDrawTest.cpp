/*
 * Draws whole games from generated word databases and checks what the questions hold: distinct
 * pictures, the right one on the announced button, and a defined result when a level runs short or
 * has no records. Databases come from a helper that loads level "2" records, and a second helper
 * checks one question against the records it was drawn from. The shared random generator is seeded
 * before anything is drawn, so a run repeats. The last two tests go below the game draw, to the
 * choice of a single picture and the shuffle of one question.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>

#include "../../../../support/ScopedDevice.hpp"
#include "../../../../support/GameTestSupport.hpp"
#include "../../../../support/WordDbTestSupport.hpp"
#include "engine/core/Random.hpp"
#include "game/screens/multipicture/data/MultiPictureDbHandler.hpp"

using tavlora::MultiPictureDbHandler;
using tavlora::MultiPictureGameWordSet;
using tavlora::MultiPicturePictureSet;
using tavlora::testing::ConsoleCapture;
using tavlora::testing::generatedWordFile;

namespace {

// The capture ends with this function, so one that a test opens afterwards sees what the draw logs
// and not what loading a small level logs.
MultiPictureDbHandler database(int pictures, int duplicatesOfFirst = 0) {
    ConsoleCapture quiet;
    MultiPictureDbHandler db;
    db.LoadCSV(generatedWordFile(pictures, "2", duplicatesOfFirst));
    return db;
}

// The question's own promises: right picture where correctbutton says, matching record.
void expectConsistent(const MultiPictureDbHandler& db, const MultiPicturePictureSet& set) {
    // A failed ASSERT leaves this helper but not the calling test; it still returns before a bad
    // index is used below.
    ASSERT_GE(set.correctbutton, 0);
    ASSERT_LT(static_cast<std::size_t>(set.correctbutton), set.images.size());
    EXPECT_EQ(set.images[static_cast<std::size_t>(set.correctbutton)], set.record.image);
    // correctimage indexes the database's records, correctbutton the question's own pictures; both
    // must lead to the same picture name.
    EXPECT_EQ(db.GetRecords()[static_cast<std::size_t>(set.correctimage)].image, set.record.image);
    std::set<std::string> distinct(set.images.begin(), set.images.end());
    EXPECT_EQ(distinct.size(), set.images.size());
}

}  // namespace

TEST(GameDraw, FourPictureGameShowsEightyDistinctPictures) {
    testsupport::ScopedDevice device;
    // Records sharing a picture name count as one picture.
    auto db = database(100, 30);
    engine::Random::global().seed(7);
    for (int game = 0; game < 50; ++game) {
        auto set = db.CreateMultiPictureGameWordSet(20, 4, "2");
        ASSERT_EQ(set.pictureSets.size(), 20u);
        std::set<std::string> shown;
        for (const auto& q : set.pictureSets) {
            ASSERT_EQ(q.images.size(), 4u);
            expectConsistent(db, q);
            shown.insert(q.images.begin(), q.images.end());
        }
        // 20 questions of 4 pictures fill 80 places, so a picture repeated anywhere in the game
        // would bring the count below 80.
        EXPECT_EQ(shown.size(), 80u);
    }
}

TEST(GameDraw, ZeroOrOneAlternativeGivesOnePictureAtButtonZero) {
    testsupport::ScopedDevice device;
    auto db = database(40);
    engine::Random::global().seed(3);
    for (int alternatives : {0, 1}) {
        SCOPED_TRACE(alternatives);
        auto set = db.CreateMultiPictureGameWordSet(20, alternatives, "2");
        ASSERT_EQ(set.pictureSets.size(), 20u);
        std::set<std::string> shown;
        for (const auto& q : set.pictureSets) {
            ASSERT_EQ(q.images.size(), 1u);
            EXPECT_EQ(q.correctbutton, 0);
            EXPECT_EQ(q.images[0], q.record.image);
            shown.insert(q.images[0]);
        }
        EXPECT_EQ(shown.size(), 20u);
    }
}

TEST(GameDraw, SmallOrMissingLevelsStillEnd) {
    testsupport::ScopedDevice device;
    engine::Random::global().seed(11);
    struct Case {
        const char* name;
        int pictures;
        std::size_t questions, perQuestion;
        // Null means that the draw must log nothing at all.
        const char* logged;
    };
    // A game wants 20 * 4 = 80 pictures. With 30, questions keep four distinct pictures but share
    // them with other questions; with 2, a question shrinks to two pictures, yet the game still
    // has 20 questions.
    const Case cases[] = {
        {"exactly enough pictures", 80, 20, 4, nullptr},
        {"fewer pictures than the game shows", 30, 20, 4, "Level too small for a game without repeated pictures,level '2'"},
        {"fewer pictures than one question shows", 2, 20, 2, "Level has fewer pictures than a question shows,level '2'"},
        {"single picture", 1, 20, 1, "Level has fewer pictures than a question shows,level '2'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto db = database(c.pictures);
        ConsoleCapture console;
        auto set = db.CreateMultiPictureGameWordSet(20, 4, "2");
        ASSERT_EQ(set.pictureSets.size(), c.questions);
        std::set<std::string> shown;
        for (const auto& q : set.pictureSets) {
            EXPECT_EQ(q.images.size(), c.perQuestion);
            expectConsistent(db, q);
            shown.insert(q.images.begin(), q.images.end());
        }
        // Repeats must not crowd out unused pictures: with 30 in the level, all 30 have to appear
        // among the 80 places.
        EXPECT_EQ(shown.size(), static_cast<std::size_t>(std::min(c.pictures, 80)));
        if (c.logged) EXPECT_TRUE(console.contains(c.logged)) << c.logged;
        else EXPECT_TRUE(console.lines.empty());
    }
    auto db = database(100);
    ConsoleCapture console;
    EXPECT_TRUE(db.CreateMultiPictureGameWordSet(20, 4, "9").pictureSets.empty());
    EXPECT_TRUE(console.contains("3:[ERROR] No words for level, the game has no questions,level '9'"));
    EXPECT_EQ(db.PickWord({}, {}, "9"), -1);
}

TEST(GameDraw, PickWordIsUniformAmongFreePicturesAndNoneWhenAllTaken) {
    testsupport::ScopedDevice device;
    auto db = database(100);
    MultiPictureGameWordSet game;
    game.pictureSets.emplace_back();
    // The game holds p0 to p96 and the question being filled holds p97, so of 100 pictures p98 and
    // p99 are left, at record indexes 98 and 99.
    for (int i = 0; i < 97; ++i) game.pictureSets.back().images.push_back("p" + std::to_string(i));
    MultiPicturePictureSet filling;
    filling.images.push_back("p97");
    engine::Random::global().seed(5);
    std::map<std::int32_t, int> counts;
    const int draws = 6000;
    for (int i = 0; i < draws; ++i) ++counts[db.PickWord(game, filling, "2")];
    ASSERT_EQ(counts.size(), 2u);
    // Each index is expected 3000 times, give or take 300. The size check above has to come first,
    // because counts[index] would add a missing key.
    for (std::int32_t index : {98, 99}) EXPECT_NEAR(counts[index], draws / 2, draws * 0.05) << index;

    filling.images.push_back("p98");
    filling.images.push_back("p99");
    EXPECT_EQ(db.PickWord(game, filling, "2"), -1);
    // IsNoAlt looks at the question being filled and ContainsImage at the game: p1 is in the game
    // alone, so the first call denies it and the second finds it.
    EXPECT_TRUE(db.IsNoAlt("p99", filling));
    EXPECT_FALSE(db.IsNoAlt("p1", filling));
    EXPECT_TRUE(game.ContainsImage("p1"));
}

TEST(GameDraw, ScrambleMovesOnlyTheRightPictureUniformly) {
    testsupport::ScopedDevice device;
    engine::Random::global().seed(1);
    const int rounds = 40000;
    std::array<int, 4> at{};
    for (int i = 0; i < rounds; ++i) {
        MultiPicturePictureSet set;
        // The right picture starts at index 0. If it moves to button 2, the order must be a, b,
        // right, c: the others close up without changing places.
        set.images = {"right", "a", "b", "c"};
        set.Scramble();
        ASSERT_EQ(set.images[static_cast<std::size_t>(set.correctbutton)], "right");
        std::vector<std::string> others;
        for (const auto& image : set.images)
            if (image != "right") others.push_back(image);
        ASSERT_EQ(others, (std::vector<std::string>{"a", "b", "c"}));
        ++at[static_cast<std::size_t>(set.correctbutton)];
    }
    // Expected 10000 each; 4 % is about eight standard deviations.
    for (int n : at) EXPECT_NEAR(n, rounds / 4, rounds / 4 * 0.04);

    // With one picture or none there is nothing to move, and correctbutton stays 0 even when no
    // picture is there to point at.
    MultiPicturePictureSet one;
    one.images = {"only"};
    one.Scramble();
    EXPECT_EQ(one.correctbutton, 0);
    MultiPicturePictureSet none;
    none.Scramble();
    EXPECT_EQ(none.correctbutton, 0);
}
