// CPU time per frame of the results screens on the software renderer at 1080 x 1920, the whole
// game running headless: while the game-over chart grows from nothing to a full circle, and while
// the statistics graph is dragged through a year of results and back. Each benchmark iteration
// is one frame (events, frame ticks, tweens and rendering); the counters give the median and the
// 99th percentile of the frames' CPU time in milliseconds.
#include <benchmark/benchmark.h>

#include <vector>

#include "../support/HeadlessGame.hpp"
#include "framework/utils/Dimensions.hpp"
#include "game/data/stats/ResultHistory.hpp"

namespace {

using benchgame::report;
using benchgame::threadCpuMs;

// The game after start-up with a year of English results in its private folder.
struct Game : benchgame::HeadlessGame {
    explicit Game(bool recordDraws = false)
        : HeadlessGame(
              "results",
              [](engine::Runtime& rt) {
                  auto year = tavlora::ResultHistory::Make("EN", rt.device().today(), 365, 11);
                  rt.storage().writePrivate(year.DaysFileName(), year.DaysFileText());
                  rt.storage().writePrivate(year.TodayFileName(), year.TodayFileText());
              },
              recordDraws) {}
};

// The chart of a game with no right answer grows over the whole circle (about 80 frames); the
// screen is shown again whenever it has finished. Set against a bare replay of the same draws.
void BM_GameOverChartGrowing(benchmark::State& state) {
    Game g(true);
    auto& screen = *g.main->gameoverScreen;
    auto show = [&] {
        screen.SetParameters("1", 0, "EN", tavlora::GameStatics::gamemode_spelling, "");
        g.go("GotoStats", g.main->statsScreen);
        g.go("GOTO_GAMEOVER", g.main->gameoverScreen);
    };
    show();
    g.recordFromNow();
    std::vector<double> ms;
    for (auto _ : state) {
        if (screen.finished()) {
            state.PauseTiming();
            show();
            state.ResumeTiming();
        }
        g.beginTimedFrame();
        const double t0 = threadCpuMs();
        g.frame();
        ms.push_back(g.endTimedFrame(threadCpuMs() - t0));
    }
    report(state, ms);
    g.reportReplay(state, ms, "pie-chart");
}
BENCHMARK(BM_GameOverChartGrowing)->Unit(benchmark::kMillisecond)->Iterations(800);

// A drag of 40 units a frame through a year of results, into the past and back. Set against a
// bare replay of the same draws.
void BM_StatsGraphScrollingAYear(benchmark::State& state) {
    Game g(true);
    g.go("GotoStats", g.main->statsScreen);
    g.recordFromNow();
    auto& stage = g.rt->stage();
    auto& graph = *g.main->statsScreen->graph;
    const double y = tavlora::Dimensions::CENTERY;
    double x = 540;
    int dir = 1;
    stage.pointerDown(stage.canvasToScreen().apply(engine::Point{x, y}));
    std::vector<double> ms;
    for (auto _ : state) {
        // Keep the pointer on the graph: lift it and start again at the other side.
        if (x + dir * 40 > 900 || x + dir * 40 < 180) {
            stage.pointerUp(stage.canvasToScreen().apply(engine::Point{x, y}));
            x = dir > 0 ? 180 : 900;
            stage.pointerDown(stage.canvasToScreen().apply(engine::Point{x, y}));
        }
        if (dir > 0 && graph.moveroffset == graph.offsetlimitright) dir = -1;
        else if (dir < 0 && graph.moveroffset == graph.offsetlimitleft) dir = 1;
        x += dir * 40;
        stage.pointerMove(stage.canvasToScreen().apply(engine::Point{x, y}));
        g.beginTimedFrame();
        const double t0 = threadCpuMs();
        g.frame();
        ms.push_back(g.endTimedFrame(threadCpuMs() - t0));
    }
    stage.pointerUp(stage.canvasToScreen().apply(engine::Point{x, y}));
    report(state, ms);
    g.reportReplay(state, ms, "statistics-scroll");
}
BENCHMARK(BM_StatsGraphScrollingAYear)->Unit(benchmark::kMillisecond)->Iterations(2400);

// A flag tap on a language with a year of results: mapping, building the graph and drawing the
// first frame of it.
void BM_StatsSwitchToAYear(benchmark::State& state) {
    Game g;
    g.go("GotoStats", g.main->statsScreen);
    auto& screen = *g.main->statsScreen;
    std::vector<double> ms;
    for (auto _ : state) {
        const double t0 = threadCpuMs();
        screen.SwitchLang("EN", true);
        g.frame();
        ms.push_back(threadCpuMs() - t0);
    }
    report(state, ms);
}
BENCHMARK(BM_StatsSwitchToAYear)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
