// The multipicture and spelling games, the whole game running headless on the software renderer
// at 1080 x 1920: CPU time per frame while the feedback animation after a wrong answer runs
// (median and 99th percentile, in milliseconds), and the wall time from the end of a decision's
// feedback to the next question's pictures on screen (four for multipicture, one for spelling),
// against the time the same pictures take to read and decode alone, one after the other.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/HeadlessGame.hpp"
#include "engine/anim/Tweener.hpp"
#include "engine/assets/ImageDecoder.hpp"
#include "engine/storage/Storage.hpp"
#include "game/screens/multipicture/MultiPictureGameScreen.hpp"
#include "game/screens/spellingscreen/SpellingGameScreen.hpp"

namespace {

using benchgame::report;
using benchgame::threadCpuMs;
using benchgame::wallMs;

// The game at the first question of `event`'s screen, English level 1.
struct Game : benchgame::HeadlessGame {
    tavlora::GameCycleScreen* screen = nullptr;

    Game(const char* event, bool multipicture, bool recordDraws = false)
        : HeadlessGame(
              "gamescreens",
              [](engine::Runtime& rt) {
                  using tavlora::GameStatics;
                  benchgame::helpClosed(rt, {GameStatics::gamemode_multipicture, GameStatics::gamemode_spelling});
              },
              recordDraws) {
        auto target = multipicture ? main->multiPictureGameScreen : main->spellingGameScreen;
        screen = target.get();
        screen->workinglang = "EN";
        screen->workingdifficulty = "1";
        go(event, target, [this] { return !screen->waitingforclick; });
    }
};

struct Mode {
    const char* event;
    bool multipicture;
    // A wrong answer on the screen's current question.
    static void answerWrong(tavlora::GameCycleScreen& s, bool multipicture) {
        const int right = multipicture ? s.pictureSet->correctbutton
                                       : static_cast<tavlora::SpellingGameScreen&>(s).correctbutton;
        const int wrong = (right + 1) % 4;
        if (multipicture) {
            static_cast<tavlora::MultiPictureGameScreen&>(s).onPictureClick(wrong);
        } else {
            static_cast<tavlora::SpellingGameScreen&>(s).onWordClick(wrong);
        }
    }
};

// The frames of the feedback animation after a wrong answer: the wrong frames shown and the right
// answer's good frame blinking; a new wrong answer is given whenever the next question is shown.
// The frames counted include the one in which the feedback ends and the next question appears;
// "closing_" counters give those frames alone. Set against a bare replay of the same draws.
void BM_FeedbackFrame(benchmark::State& state, Mode mode) {
    Game g(mode.event, mode.multipicture, true);
    std::vector<double> ms, closing;
    g.recordFromNow();
    for (auto _ : state) {
        if (!g.screen->waitingforclick) {
            state.PauseTiming();
            Mode::answerWrong(*g.screen, mode.multipicture);
            state.ResumeTiming();
        }
        const bool animating = g.screen->feedbackTarget() != nullptr;
        g.beginTimedFrame();
        const double t0 = threadCpuMs();
        g.frame();
        const double t = g.endTimedFrame(threadCpuMs() - t0, animating);
        if (animating) ms.push_back(t);
        // The frame in which the feedback ends also shows the next question.
        if (animating && !g.screen->feedbackTarget()) closing.push_back(t);
    }
    report(state, ms);
    report(state, closing, "closing_");
    g.reportReplay(state, ms, std::string(mode.multipicture ? "multipicture" : "spelling") + "-feedback");
}
BENCHMARK_CAPTURE(BM_FeedbackFrame, multipicture, Mode{"GOTO_MultiPicture", true})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1500);
BENCHMARK_CAPTURE(BM_FeedbackFrame, spelling, Mode{"GotoSpellingGame", false})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1500);

// Wall time from the frame in which a feedback ends to the frame that shows the next question's
// pictures, and the reading and decoding of those pictures alone, one after the other; the
// counter "ratio" is their ratio, per question.
void BM_NextPicturesShown(benchmark::State& state, Mode mode) {
    Game g(mode.event, mode.multipicture);
    auto& s = *g.screen;
    std::vector<double> shown, decode, ratio;
    for (auto _ : state) {
        Mode::answerWrong(s, mode.multipicture);
        auto before = s.flyloader;
        double t0 = 0;
        for (int i = 0; i < 400 && s.flyloader == before; ++i) {
            t0 = wallMs();
            g.frame();
        }
        for (int i = 0; i < 400 && s.waitingforclick; ++i) g.frame();
        const double t1 = wallMs();
        const double d0 = wallMs();
        for (const auto& name : s.pictureSet->images) {
            auto bytes = engine::Storage::global().readAsset("assets/generic/clueimages/" + name + ".png").value_or("");
            engine::DecodedPixels px;
            engine::decodeImagePixels(bytes, px, nullptr);
            auto bmp = engine::toBitmapData(std::move(px));
            benchmark::DoNotOptimize(bmp);
        }
        const double d1 = wallMs();
        shown.push_back(t1 - t0);
        decode.push_back(d1 - d0);
        ratio.push_back((t1 - t0) / std::max(0.001, d1 - d0));
        if (s.currentword >= 19) {
            state.PauseTiming();
            s.NewGame();
            for (int i = 0; i < 400 && s.waitingforclick; ++i) g.frame();
            state.ResumeTiming();
        }
    }
    report(state, shown, "shown_");
    report(state, decode, "decode_");
    std::sort(ratio.begin(), ratio.end());
    state.counters["ratio_median"] = ratio[ratio.size() / 2];
    state.counters["ratio_p90"] = ratio[std::min(ratio.size() - 1, static_cast<std::size_t>(ratio.size() * 0.9))];
}
BENCHMARK_CAPTURE(BM_NextPicturesShown, multipicture, Mode{"GOTO_MultiPicture", true})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
BENCHMARK_CAPTURE(BM_NextPicturesShown, spelling, Mode{"GotoSpellingGame", false})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

// The game's own work from the end of a feedback to the next question's pictures in the display
// tree (the previous pictures taken out, the word or the spellings set, the new pictures put in),
// without the frame's drawing: the feedback is ended at once after a second of it.
void BM_FeedbackEndToPicturesInTree(benchmark::State& state, Mode mode) {
    Game g(mode.event, mode.multipicture);
    auto& s = *g.screen;
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        Mode::answerWrong(s, mode.multipicture);
        for (int i = 0; i < 60; ++i) g.frame();
        auto node = s.feedbackTarget();
        state.ResumeTiming();
        const double t0 = wallMs();
        engine::Tweener::global().killTweensOf(node.get(), true);
        const double t1 = wallMs();
        if (!s.waitingforclick) ms.push_back(t1 - t0);
        state.PauseTiming();
        g.frame();
        if (s.currentword >= 19) {
            s.NewGame();
            for (int i = 0; i < 400 && s.waitingforclick; ++i) g.frame();
        }
        state.ResumeTiming();
    }
    report(state, ms);
}
BENCHMARK_CAPTURE(BM_FeedbackEndToPicturesInTree, multipicture, Mode{"GOTO_MultiPicture", true})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
BENCHMARK_CAPTURE(BM_FeedbackEndToPicturesInTree, spelling, Mode{"GotoSpellingGame", false})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
