#pragma once
// A game screen of the game on a headless stage with virtual time, the shipped word file (or a
// small one of the test's own) and the bus events it sends, for the scene tests of the game modes.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ScopedDevice.hpp"
#include "UiTestEnv.hpp"
#include "engine/storage/Storage.hpp"
#include "engine/text/WordText.hpp"
#include "framework/utils/Dimensions.hpp"
#include "game/events/TavloraGameEvents.hpp"
#include "game/screens/AnswerButtons.hpp"
#include "game/screens/multipicture/data/MultiPictureDbHandler.hpp"

namespace gamescreentest {

inline std::shared_ptr<tavlora::MultiPictureDbHandler> shippedDb() {
    static auto db = [] {
        testsupport::ScopedDevice device;   // the word file reader asks whether it runs under a debugging runtime
        auto h = std::make_shared<tavlora::MultiPictureDbHandler>();
        // From the source tree by its path: a test may ask before any runtime (and its storage)
        // exists, and the fall-back storage reads from the working folder, which ctest does not
        // set to the source tree.
        h->LoadCSV(engine::Storage::readFile(std::filesystem::path(TAVLORA_ASSETS_DIR) / "database" / "database_complete.csv")
                       .value_or(""));
        return h;
    }();
    return db;
}

// The first game of a fresh install opens under the help: the world taps it away, or leaves it
// for a test that looks at it.
enum class Help { Close, KeepOpen };

template <class Screen>
struct GameScreenWorld {
    uitest::UiTestEnv env;
    std::shared_ptr<Screen> screen = std::make_shared<Screen>();
    std::vector<std::string> bus;   // the game-over and menu events sent, in order
    std::vector<engine::Subscription> subs;

    explicit GameScreenWorld(int w = 1080, int h = 1920, std::shared_ptr<tavlora::MultiPictureDbHandler> db = {},
                             const std::string& lang = "EN", const std::string& level = "1",
                             Help help = Help::Close)
        : env(w, h) {
        screen->db = db ? db : shippedDb();
        screen->workinglang = lang;
        screen->workingdifficulty = level;
        for (const char* t : {tavlora::TavloraGameEvents::GOTO_GAMEOVER, tavlora::SimpleGameEvent::GOTO_MENU})
            subs.push_back(tavlora::SimpleGame::events().subscribe(t, [this, t](engine::Event&) { bus.push_back(t); }));
        screen->load();   // its pictures and its background
        EXPECT_TRUE(env.settle([&] { return screen->loader.ready(); }));
        // The background layer under the screen, as the shell shows it.
        env.stage().addChild(tavlora::SimpleGame::backgroundholder().self());
        screen->ActivateBg();
        env.stage().addChild(screen);
        screen->activate();
        if (help == Help::Close) closeHelp();
    }
    ~GameScreenWorld() {
        for (auto& s : subs) tavlora::SimpleGame::events().unsubscribe(s);
    }
    GameScreenWorld(const GameScreenWorld&) = delete;
    GameScreenWorld& operator=(const GameScreenWorld&) = delete;

    void closeHelp() { env.tap(*screen->help->GetOverlay()); }
    // Runs until the current question is open for a decision.
    bool shown() {
        return env.settle([&] { return !screen->waitingforclick; });
    }
    // Lets the feedback animation of a decision run out.
    void feedback() { env.advance(2300); }
};

}  // namespace gamescreentest

namespace gamescreentest {

// Pearson's statistic of how often each of the four buttons held the right answer, against a
// fair draw. Above 45 a fair draw lands with a probability under one in a billion (three degrees
// of freedom), while a button never chosen over 400 questions gives about 133.
inline double chiSquareOfFourButtons(const std::array<int, 4>& counts) {
    int n = 0;
    for (int c : counts) n += c;
    const double expected = n / 4.0;
    double chi = 0;
    for (int c : counts) chi += (c - expected) * (c - expected) / expected;
    return chi;
}
inline constexpr double FAIR_DRAW_BOUND = 45;
inline constexpr int FAIRNESS_GAMES = 20;   // 400 questions

// Plays `games` whole games, answering each question at once through `answer` after `onQuestion`
// has looked at it, and starting the next game as the shell would after the game-over screen.
template <class Screen, class OnQuestion, class Answer>
void playGames(GameScreenWorld<Screen>& w, int games, OnQuestion onQuestion, Answer answer) {
    for (int g = 0; g < games; ++g) {
        for (int q = 0; q < 20; ++q) {
            ASSERT_TRUE(w.shown());
            onQuestion();
            answer();
            w.feedback();
        }
        ASSERT_EQ(w.bus.size(), static_cast<std::size_t>(g + 1));
        w.screen->deactivate();
        w.screen->activate();
    }
}

}  // namespace gamescreentest

namespace gamescreentest {

// The record with the longest word of a learning language in the word file.
inline const tavlora::WordDbRecord& longestWord(const std::string& lang) {
    const tavlora::WordDbRecord* best = nullptr;
    std::size_t length = 0;
    for (const auto& rec : shippedDb()->GetRecords()) {
        const std::size_t n = engine::WordText::FromUtf8(rec.GetWord(lang).value_or("")).size();
        if (n > length) {
            length = n;
            best = &rec;
        }
    }
    return *best;
}

// Makes question `q` of the running game ask `rec` (its picture stays where the draw put the
// right one).
template <class Screen>
void askNext(Screen& s, std::size_t q, const tavlora::WordDbRecord& rec) {
    auto& set = s.gameWordSet.pictureSets.at(q);
    for (auto& image : set.images)
        if (image == rec.image) image = set.images[static_cast<std::size_t>(set.correctbutton)];
    set.images[static_cast<std::size_t>(set.correctbutton)] = rec.image;
    set.record = rec;
}

// Saves the frame as the device shows it when TAVLORA_SNAPSHOT_DIR names a folder, to look at.
inline void snapshotIfAsked(uitest::UiTestEnv& env, const std::string& name) {
    if (const char* dir = std::getenv("TAVLORA_SNAPSHOT_DIR")) env.rt->snapshot(std::filesystem::path(dir) / name);
}

inline const std::array<std::array<int, 2>, 3> SCREEN_SIZES = {{{1080, 1920}, {1080, 2340}, {1536, 2048}}};
inline const std::array<const char*, 7> LANGUAGES = {"NL", "EN", "DE", "DA", "FR", "ES", "SV"};

// On a phone, a tall phone and a tablet, for every learning language: a game whose second
// question asks the language's longest word, shown after a right answer to the first; `check`
// looks at it. For German and Spanish a wrong answer follows and the feedback is saved as
// "<tag>-<lang>-<W>x<H>.png" (snapshotIfAsked). `button(s, i)` is answer button i, `right(s)`
// the one that is right.
template <class Screen, class Button, class Right, class Check>
void withTheLongestWords(const std::string& tag, Button button, Right right, Check check) {
    for (auto [sw, sh] : SCREEN_SIZES) {
        for (const char* lang : LANGUAGES) {
            const std::string where = std::string(lang) + "-" + std::to_string(sw) + "x" + std::to_string(sh);
            SCOPED_TRACE(where);
            const auto& rec = longestWord(lang);
            GameScreenWorld<Screen> w(sw, sh, {}, lang, rec.difficulty);
            auto& s = *w.screen;
            ASSERT_TRUE(w.shown());
            askNext(s, 1, rec);
            w.env.tap(*button(s, right(s)));
            w.feedback();
            ASSERT_TRUE(w.shown());
            check(s, rec, std::string(lang));
            for (int i = 0; i < 4; ++i) {
                // Every button on the visible area.
                const engine::Rect b = button(s, i)->boundsIn(nullptr);
                EXPECT_GE(b.x, tavlora::Dimensions::LEFT);
                EXPECT_LE(b.x + b.w, tavlora::Dimensions::RIGHT);
                EXPECT_LE(b.y + b.h, tavlora::Dimensions::BOTTOM);
            }
            if (std::string(lang) == "DE" || std::string(lang) == "ES") {
                w.env.tap(*button(s, (right(s) + 1) % 4));
                w.env.advance(260);
                snapshotIfAsked(w.env, tag + "-" + where + ".png");
            }
        }
    }
}

}  // namespace gamescreentest

namespace gamescreentest {

// How many of the four answer buttons show their wrong frame; `which` gets one bit per such button.
inline int visibleWrongFrames(const tavlora::AnswerButtons& buttons, int* which = nullptr) {
    int n = 0;
    for (int i = 0; i < 4; ++i)
        if (buttons.wrongframe(i)->visible()) {
            ++n;
            if (which) *which |= 1 << i;
        }
    return n;
}

}  // namespace gamescreentest
