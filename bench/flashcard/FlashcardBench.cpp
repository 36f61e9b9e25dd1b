// The flashcard game, the whole game running headless on the software renderer at 1080 x 1920:
// CPU time per frame while a tile is dragged over the board and while the feedback animation
// runs (median and 99th percentile, in milliseconds), and the wall time from the end of a
// decision's feedback to the next question's picture on screen, against the time the same
// picture takes to read and decode alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/HeadlessGame.hpp"
#include "engine/anim/Tweener.hpp"
#include "engine/assets/ImageDecoder.hpp"
#include "engine/display/Stage.hpp"
#include "engine/storage/Storage.hpp"
#include "game/screens/flashcard/FlashcardGameScreen.hpp"

namespace {

using benchgame::report;
using benchgame::threadCpuMs;
using benchgame::wallMs;

// The game at its first flashcard question, English level 1.
struct Game : benchgame::HeadlessGame {
    tavlora::FlashcardGameScreen* screen = nullptr;

    explicit Game(bool recordDraws = false)
        : HeadlessGame(
              "flashcard",
              [](engine::Runtime& rt) { benchgame::helpClosed(rt, {tavlora::GameStatics::gamemode_flashcard}); },
              recordDraws) {
        screen = dynamic_cast<tavlora::FlashcardGameScreen*>(main->flashCardGameScreen.get());
        screen->workinglang = "EN";
        screen->workingdifficulty = "1";
        go("GotoFlashCardGame", main->flashCardGameScreen, [this] { return !screen->waitingforclick; });
    }
    engine::Point screenPoint(engine::Point canvas) { return rt->stage().canvasToScreen().apply(canvas); }
    static engine::Point centre(const engine::Node& n) {
        engine::Rect b = n.boundsIn(nullptr);
        return {b.x + b.w / 2, b.y + b.h / 2};
    }
};

// A rack tile held and moved 30 units a frame over the row and the rack, back and forth: every
// frame moves the drag tile and grows the cell under it. Set against a bare replay of the same
// draws.
void BM_FlashcardDragFrame(benchmark::State& state) {
    Game g(true);
    auto& board = *g.screen->board;
    auto& stage = g.rt->stage();
    stage.pointerDown(g.screenPoint(Game::centre(*board.keyboardslots[0])));
    double x = 120, y = Game::centre(*board.wordinput[0]).y;
    int dir = 1;
    std::vector<double> ms;
    g.recordFromNow();
    for (auto _ : state) {
        if (x + dir * 30 > 960 || x + dir * 30 < 120) {
            dir = -dir;
            y = y < 900 ? Game::centre(*board.keyboardslots[7]).y : Game::centre(*board.wordinput[0]).y;
        }
        x += dir * 30;
        g.beginTimedFrame();
        const double t0 = threadCpuMs();
        stage.pointerMove(g.screenPoint({x, y}));
        g.frame();
        ms.push_back(g.endTimedFrame(threadCpuMs() - t0));
    }
    stage.pointerUp(g.screenPoint({x, y}));
    report(state, ms);
    g.reportReplay(state, ms, "flashcard-drag");
}
BENCHMARK(BM_FlashcardDragFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

// The frames of the feedback animation after a wrong answer (the blinking frame over the
// revealed word); a new decision is made whenever the next question is shown. Set against a bare
// replay of the same draws.
void BM_FlashcardFeedbackFrame(benchmark::State& state) {
    Game g(true);
    std::vector<double> ms;
    g.recordFromNow();
    for (auto _ : state) {
        if (!g.screen->waitingforclick) {
            state.PauseTiming();
            g.screen->onNextbuttonClick();   // given up: wrong, blinking
            state.ResumeTiming();
        }
        const bool animating = g.screen->feedbackTarget() != nullptr;
        g.beginTimedFrame();
        const double t0 = threadCpuMs();
        g.frame();
        const double t = g.endTimedFrame(threadCpuMs() - t0, animating);
        if (animating) ms.push_back(t);
    }
    report(state, ms);
    g.reportReplay(state, ms, "flashcard-feedback");
}
BENCHMARK(BM_FlashcardFeedbackFrame)->Unit(benchmark::kMillisecond)->Iterations(1500);

// Wall time from the frame in which a feedback ends to the frame that shows the next picture,
// and the reading and decoding of that picture alone; the counter "ratio" is their median ratio.
void BM_FlashcardNextPictureShown(benchmark::State& state) {
    Game g;
    std::vector<double> shown, decode, ratio;
    for (auto _ : state) {
        g.screen->onNextbuttonClick();
        auto before = g.screen->flyloader;
        double t0 = 0;
        for (int i = 0; i < 400 && g.screen->flyloader == before; ++i) {
            t0 = wallMs();
            g.frame();
        }
        for (int i = 0; i < 400 && g.screen->waitingforclick; ++i) g.frame();
        const double t1 = wallMs();
        const std::string pic = "assets/generic/clueimages/" + g.screen->pictureSet->images[0] + ".png";
        const double d0 = wallMs();
        auto bytes = engine::Storage::global().readAsset(pic).value_or("");
        engine::DecodedPixels px;
        engine::decodeImagePixels(bytes, px, nullptr);
        auto bmp = engine::toBitmapData(std::move(px));
        const double d1 = wallMs();
        benchmark::DoNotOptimize(bmp);
        shown.push_back(t1 - t0);
        decode.push_back(d1 - d0);
        ratio.push_back((t1 - t0) / std::max(0.001, d1 - d0));
        if (g.screen->currentword >= 19) {
            state.PauseTiming();
            g.screen->NewGame();
            for (int i = 0; i < 400 && g.screen->waitingforclick; ++i) g.frame();
            state.ResumeTiming();
        }
    }
    report(state, shown, "shown_");
    report(state, decode, "decode_");
    std::sort(ratio.begin(), ratio.end());
    state.counters["ratio_median"] = ratio[ratio.size() / 2];
    state.counters["ratio_p90"] = ratio[std::min(ratio.size() - 1, static_cast<std::size_t>(ratio.size() * 0.9))];
}
BENCHMARK(BM_FlashcardNextPictureShown)->Unit(benchmark::kMillisecond)->Iterations(40);

// The game's own work from the end of a feedback to the next picture in the display tree (the
// next board built, the previous picture taken out, the new one put in), without the frame's
// drawing: the feedback is ended at once after a second of it.
void BM_FlashcardFeedbackEndToPictureInTree(benchmark::State& state) {
    Game g;
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        g.screen->onNextbuttonClick();
        for (int i = 0; i < 60; ++i) g.frame();
        auto node = g.screen->feedbackTarget();
        state.ResumeTiming();
        const double t0 = wallMs();
        engine::Tweener::global().killTweensOf(node.get(), true);
        const double t1 = wallMs();
        if (!g.screen->waitingforclick) ms.push_back(t1 - t0);
        state.PauseTiming();
        g.frame();
        if (g.screen->currentword >= 19) {
            g.screen->NewGame();
            for (int i = 0; i < 400 && g.screen->waitingforclick; ++i) g.frame();
        }
        state.ResumeTiming();
    }
    report(state, ms);
}
BENCHMARK(BM_FlashcardFeedbackEndToPictureInTree)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
