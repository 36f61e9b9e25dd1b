// CPU time per frame of the results screens on the software renderer at 1080 x 1920, the whole
// game running headless: while the game-over chart grows from nothing to a full circle, and while
// the statistics graph is dragged through a year of results and back. Each benchmark iteration
// is one frame (events, frame ticks, tweens and rendering); the counters give the median and the
// 99th percentile of the frames' CPU time in milliseconds.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/Runtime.hpp"
#include "engine/core/Clock.hpp"
#include "framework/SimpleGame.hpp"
#include "framework/plugins/PluginChartboost.hpp"
#include "framework/utils/Dimensions.hpp"
#include "game/Main.hpp"
#include "game/data/stats/ResultHistory.hpp"

namespace fs = std::filesystem;

namespace {

double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct Game {
    fs::path data = fs::temp_directory_path() / "tavlora-bench-results";
    std::unique_ptr<engine::Runtime> rt;
    std::shared_ptr<tavlora::Main> main;

    Game() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        fs::remove_all(data);
        fs::create_directories(data);
        engine::RuntimeConfig c;
        c.headless = true;
        c.virtualTime = true;
        c.audio = false;
        c.renderEveryFrame = true;
        c.dataDir = data;
        c.assetRoot = TAVLORA_SOURCE_DIR;
        rt = engine::Runtime::create(c);
        const engine::LocalDate today = rt->device().today();
        // A year of English results.
        auto year = tavlora::ResultHistory::Make("EN", today, 365, 11);
        rt->storage().writePrivate(year.DaysFileName(), year.DaysFileText());
        rt->storage().writePrivate(year.TodayFileName(), year.TodayFileText());
        main = std::make_shared<tavlora::Main>();
        main->showAds = false;
        rt->stage().addChild(main);
        for (int i = 0; i < 20000 && !(tavlora::SimpleGame::loader().ready() && main->initCalled()); ++i) rt->advance(17);
        rt->advance(500);
    }
    ~Game() {
        tavlora::PluginChartboost::shutdown();
        rt->stage().removeChildren();
        main.reset();
        rt.reset();
        fs::remove_all(data);
    }
    // One frame 1/60 s after the last (whole milliseconds, as the game's clock counts).
    void frame() {
        auto& clock = dynamic_cast<engine::VirtualClock&>(rt->clock());
        clock.advance(++frames_ % 3 == 0 ? 16 : 17);
        rt->runFrame();
    }
    int frames_ = 0;
    void go(const char* event, const tavlora::SimpleScreen::Ptr& screen) {
        tavlora::SimpleGame::events().dispatch(event);
        for (int i = 0; i < 2000 && !(main->currentScreen == screen && screen->initialized); ++i) rt->advance(17);
        rt->advance(100);
    }
};

void report(benchmark::State& state, std::vector<double> ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, static_cast<std::size_t>(ms.size() * 0.99))];
    state.counters["max_ms"] = ms.back();
    state.counters["frames"] = static_cast<double>(ms.size());
}

// The chart of a game with no right answer grows over the whole circle (about 80 frames); the
// screen is shown again whenever it has finished.
void BM_GameOverChartGrowing(benchmark::State& state) {
    Game g;
    auto& screen = *g.main->gameoverScreen;
    auto show = [&] {
        screen.SetParameters("1", 0, "EN", "gamemode spelling", "");
        g.go("GotoStats", g.main->statsScreen);
        g.go("GOTO_GAMEOVER", g.main->gameoverScreen);
    };
    show();
    std::vector<double> ms;
    for (auto _ : state) {
        if (screen.finished()) {
            state.PauseTiming();
            show();
            state.ResumeTiming();
        }
        const double t0 = threadCpuMs();
        g.frame();
        ms.push_back(threadCpuMs() - t0);
    }
    report(state, ms);
}
BENCHMARK(BM_GameOverChartGrowing)->Unit(benchmark::kMillisecond)->Iterations(800);

// A drag of 40 units a frame through a year of results, into the past and back.
void BM_StatsGraphScrollingAYear(benchmark::State& state) {
    Game g;
    g.go("GotoStats", g.main->statsScreen);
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
        const double t0 = threadCpuMs();
        g.frame();
        ms.push_back(threadCpuMs() - t0);
    }
    stage.pointerUp(stage.canvasToScreen().apply(engine::Point{x, y}));
    report(state, ms);
}
BENCHMARK(BM_StatsGraphScrollingAYear)->Unit(benchmark::kMillisecond)->Iterations(2400);

}  // namespace

BENCHMARK_MAIN();
