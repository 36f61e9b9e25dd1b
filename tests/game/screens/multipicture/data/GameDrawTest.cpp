/*
 * Checks how a multipicture game is drawn: which pictures become questions, which fill the other
 * buttons, and where the right one lands. The tests build a word database from generated records,
 * seed the global random generator where the draw depends on it, and then inspect the returned
 * game set. Because that generator is shared state, the seed must come before the draw it is meant
 * to fix. Exact promises, such as no picture shown twice, are asserted for each game, while
 * evenness is judged by counting over thousands of draws with a tolerance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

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

// The capture lives only inside this function, so messages from loading never reach a
// ConsoleCapture that a test opens afterwards to check what the draw itself logs.
MultiPictureDbHandler database(int pictures, int duplicatesOfFirst = 0) {
    ConsoleCapture quiet;
    MultiPictureDbHandler db;
    db.LoadCSV(generatedWordFile(pictures, "2", duplicatesOfFirst));
    return db;
}

// The question's own promises: right picture where correctbutton says, matching record.
void expectConsistent(const MultiPictureDbHandler& db, const MultiPicturePictureSet& set) {
    // The range is asserted before the index is used below. A failed ASSERT leaves only this
    // helper, so the calling test carries on with its next question.
    ASSERT_GE(set.correctbutton, 0);
    ASSERT_LT(static_cast<std::size_t>(set.correctbutton), set.images.size());
    EXPECT_EQ(set.images[static_cast<std::size_t>(set.correctbutton)], set.record.image);
    // correctimage indexes the database's records, whereas correctbutton indexes the question's
    // own images; both must lead to the same picture.
    EXPECT_EQ(db.GetRecords()[static_cast<std::size_t>(set.correctimage)].image, set.record.image);
    // A set drops repeats, so equal sizes mean that no picture sits on two buttons of this
    // question.
    std::set<std::string> distinct(set.images.begin(), set.images.end());
    EXPECT_EQ(distinct.size(), set.images.size());
}

}  // namespace

TEST(GameDraw, FourPictureGameShowsEightyDistinctPictures) {
    testsupport::ScopedDevice device;
    // Records sharing a picture name count as one picture.
    auto db = database(100, 30);
    // Seeded once, outside the loop: the 50 games run on through one random sequence, so they
    // differ from each other yet repeat from run to run.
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
        // 20 questions of 4 pictures make 80, so a single picture repeated anywhere in the game,
        // even between two questions, would give 79 or less.
        EXPECT_EQ(shown.size(), 80u);
    }
}

TEST(GameDraw, ZeroOrOneAlternativeGivesOnePictureAtButtonZero) {
    testsupport::ScopedDevice device;
    auto db = database(40);
    engine::Random::global().seed(3);
    // The count includes the right picture, so 1 already means no wrong ones, and 0 has to behave
    // the same instead of giving an empty question.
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
        const char* logged;
    };
    // Too few pictures for the game keeps four per question and repeats pictures between
    // questions; too few for one question shrinks the question instead, so 2 pictures give 20
    // questions of 2.
    const Case cases[] = {
        {"exactly enough pictures", 80, 20, 4, nullptr},
        {"fewer pictures than the game shows", 30, 20, 4, "Level too small for a game without repeated pictures,level '2'"},
        {"fewer pictures than one question shows", 2, 20, 2, "Level has fewer pictures than a question shows,level '2'"},
        {"single picture", 1, 20, 1, "Level has fewer pictures than a question shows,level '2'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto db = database(c.pictures);
        // Opened after the database is built, since the first case demands that not one line is
        // logged.
        ConsoleCapture console;
        auto set = db.CreateMultiPictureGameWordSet(20, 4, "2");
        ASSERT_EQ(set.pictureSets.size(), c.questions);
        std::set<std::string> shown;
        for (const auto& q : set.pictureSets) {
            EXPECT_EQ(q.images.size(), c.perQuestion);
            expectConsistent(db, q);
            shown.insert(q.images.begin(), q.images.end());
        }
        // With 30 pictures the game needs 80 places, so each of the 30 must turn up before the
        // repeats are accepted; with 80 or more the cap is the 80 places.
        EXPECT_EQ(shown.size(), static_cast<std::size_t>(std::min(c.pictures, 80)));
        if (c.logged) EXPECT_TRUE(console.contains(c.logged)) << c.logged;
        else EXPECT_TRUE(console.lines.empty());
    }
    auto db = database(100);
    ConsoleCapture console;
    EXPECT_TRUE(db.CreateMultiPictureGameWordSet(20, 4, "9").pictureSets.empty());
    EXPECT_TRUE(console.contains("3:[ERROR] No words for level, the game has no questions,level '9'"));
    // -1 is the answer for a level without words, even with nothing taken yet.
    EXPECT_EQ(db.PickWord({}, {}, "9"), -1);
}

TEST(GameDraw, PickWordIsUniformAmongFreePicturesAndNoneWhenAllTaken) {
    testsupport::ScopedDevice device;
    auto db = database(100);
    MultiPictureGameWordSet game;
    game.pictureSets.emplace_back();
    // p0 to p96 are taken by an earlier question and p97 by the one being filled, which leaves
    // only p98 and p99 free.
    for (int i = 0; i < 97; ++i) game.pictureSets.back().images.push_back("p" + std::to_string(i));
    MultiPicturePictureSet filling;
    filling.images.push_back("p97");
    engine::Random::global().seed(5);
    std::map<std::int32_t, int> counts;
    const int draws = 6000;
    for (int i = 0; i < draws; ++i) ++counts[db.PickWord(game, filling, "2")];
    // A draw that returned a taken picture or -1 would add a third key. Of 6000 draws each free
    // picture should get about 3000, give or take 300.
    ASSERT_EQ(counts.size(), 2u);
    for (std::int32_t index : {98, 99}) EXPECT_NEAR(counts[index], draws / 2, draws * 0.05) << index;

    filling.images.push_back("p98");
    filling.images.push_back("p99");
    EXPECT_EQ(db.PickWord(game, filling, "2"), -1);
    // IsNoAlt looks only at the question being filled, so p1, taken by the earlier question, is
    // not found there; ContainsImage covers the game's questions.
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
        set.images = {"right", "a", "b", "c"};
        set.Scramble();
        ASSERT_EQ(set.images[static_cast<std::size_t>(set.correctbutton)], "right");
        std::vector<std::string> others;
        for (const auto& image : set.images)
            if (image != "right") others.push_back(image);
        // The wrong pictures keep their order: moving the right one to button 2 must give a, b,
        // right, c. Swapping it with the picture there would give b, a, right, c and fail.
        ASSERT_EQ(others, (std::vector<std::string>{"a", "b", "c"}));
        ++at[static_cast<std::size_t>(set.correctbutton)];
    }
    // Expected 10000 each; 4 % is about eight standard deviations.
    for (int n : at) EXPECT_NEAR(n, rounds / 4, rounds / 4 * 0.04);

    // With one picture or none there is nowhere to move to, and correctbutton is 0; for an empty
    // set that is not a valid index.
    MultiPicturePictureSet one;
    one.images = {"only"};
    one.Scramble();
    EXPECT_EQ(one.correctbutton, 0);
    MultiPicturePictureSet none;
    none.Scramble();
    EXPECT_EQ(none.correctbutton, 0);
}

namespace {
// Keeps game order, so comparing two results checks the sequence of questions as well as their
// choice, but not the wrong pictures or the buttons.
std::vector<std::string> rightPictures(const MultiPictureGameWordSet& game) {
    std::vector<std::string> out;
    for (const auto& q : game.pictureSets) out.push_back(q.record.image);
    return out;
}
}  // namespace

TEST(GameDraw, ReviewWordsAreAskedUpToSixLongestOverdueFirstAndNeverShownTwice) {
    testsupport::ScopedDevice device;
    auto db = database(100);
    struct Case {
        const char* what;
        // Longest overdue first; the draw takes the words in this order.
        std::vector<std::string> review;
        std::vector<std::string> asked;   // the review words the game asks for review, in game order
    };
    const Case cases[] = {
        {"fewer than six", {"p40", "p7"}, {"p40", "p7"}},
        {"more than six: the six longest overdue", {"p9", "p8", "p7", "p6", "p5", "p4", "p3", "p2"},
         {"p9", "p8", "p7", "p6", "p5", "p4"}},
        {"a picture the level lacks and one named twice are passed over", {"p1", "nothere", "p1", "p2"}, {"p1", "p2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (std::uint64_t seed = 1; seed <= 30; ++seed) {
            engine::Random::global().seed(seed);
            auto game = db.CreateMultiPictureGameWordSet(20, 4, "2", c.review);
            ASSERT_EQ(game.pictureSets.size(), 20u);
            std::vector<std::string> asked;
            std::set<std::string> shown;
            for (const auto& q : game.pictureSets) {
                expectConsistent(db, q);
                shown.insert(q.images.begin(), q.images.end());
                // A due word past the sixth may still come up in the ordinary draw.
                if (std::find(c.asked.begin(), c.asked.end(), q.record.image) != c.asked.end()) asked.push_back(q.record.image);
            }
            // The words were gathered in game order, so this also fails if review words are asked
            // in another order or one is asked twice.
            EXPECT_EQ(asked, c.asked);
            // Also rules out a review word serving as a wrong picture in another question.
            EXPECT_EQ(shown.size(), 80u) << "a picture shown twice";
        }
    }
}

TEST(GameDraw, WithoutReviewWordsTheGameIsTheSameAsBeforeAndTheRestStaysUniform) {
    testsupport::ScopedDevice device;
    auto db = database(100);
    for (std::uint64_t seed : {3u, 23u, 99u}) {
        engine::Random::global().seed(seed);
        const auto plain = rightPictures(db.CreateMultiPictureGameWordSet(20, 4, "2"));
        // Reseeding before each draw gives the three games the same random numbers, so a review
        // list with nothing usable must not use up even one extra.
        engine::Random::global().seed(seed);
        const auto noneDue = rightPictures(db.CreateMultiPictureGameWordSet(20, 4, "2", {}));
        engine::Random::global().seed(seed);
        const auto noneInLevel = rightPictures(db.CreateMultiPictureGameWordSet(20, 4, "2", {"elsewhere"}));
        EXPECT_EQ(noneDue, plain);
        EXPECT_EQ(noneInLevel, plain);
    }
    // With six review words the other 14 questions are drawn evenly among the other 94 pictures,
    // and the review questions land evenly on the 20 positions.
    const std::vector<std::string> review = {"p0", "p1", "p2", "p3", "p4", "p5"};
    std::map<std::string, int> asked;
    std::array<int, 20> reviewAt{};
    engine::Random::global().seed(5);
    constexpr int kGames = 4000;
    for (int g = 0; g < kGames; ++g) {
        auto game = db.CreateMultiPictureGameWordSet(20, 4, "2", review);
        for (std::size_t q = 0; q < game.pictureSets.size(); ++q) {
            const auto& image = game.pictureSets[q].record.image;
            if (std::find(review.begin(), review.end(), image) != review.end()) ++reviewAt[q];
            else ++asked[image];
        }
    }
    // 100 pictures less the 6 review words; a review word missing from its questions is caught by
    // the position counts below.
    ASSERT_EQ(asked.size(), 94u);
    const double expected = kGames * 14.0 / 94;   // about 596, a standard deviation of about 24
    for (const auto& [image, n] : asked) EXPECT_NEAR(n, expected, 0.2 * expected) << image;
    // Each position should hold a review word in 6 of 20 games, so 1200 of 4000, within 120.
    for (int n : reviewAt) EXPECT_NEAR(n, kGames * 6.0 / 20, 0.1 * kGames * 6.0 / 20);
}
