// Frame cost of the main menu while its carousel slides, on the software renderer at 1080 x 1920:
// the whole game is started headless up to its menu, then every frame of a slide is timed (CPU
// time of the thread: the frame tick, the carousel step, the drawing). Reports the median and the
// 99th percentile per frame as counters, and the same frames against a bare SDL2 replay of their
// draws (../support/FrameReplay.hpp).
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "../support/HeadlessGame.hpp"
#include "engine/Runtime.hpp"
#include "framework/SimpleGame.hpp"
#include "game/Main.hpp"

namespace {

double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct MenuRun {
    std::unique_ptr<engine::Runtime> rt;
    std::shared_ptr<tavlora::Main> game;
    benchgame::DrawRecorder* draws = nullptr;  // owned by rt

    MenuRun() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto c = engine::RuntimeConfig::virtualHeadless(std::filesystem::temp_directory_path() / "tavlora-bench-menu",
                                                        TAVLORA_SOURCE_DIR);
        c.renderEveryFrame = true;
        c.deviceLang = "en";
        if (benchgame::replayWanted())
            c.wrapRenderContext = [this](engine::RenderContext& real) {
                auto rec = std::make_unique<benchgame::DrawRecorder>(real);
                draws = rec.get();
                return std::unique_ptr<engine::RenderContext>(std::move(rec));
            };
        std::filesystem::remove_all(c.dataDir);
        rt = engine::Runtime::create(c);
        tavlora::SimpleGame::resetClassState();
        game = std::make_shared<tavlora::Main>();
        rt->stage().addChild(game);
        // Pictures decode on a worker: wait in real time for the menu to be up.
        for (int i = 0; i < 20000 && !(game->menuscreen->initialized && game->currentScreen == game->menuscreen); ++i) {
            rt->advance(16);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        rt->advance(500);
    }
    ~MenuRun() {
        rt->stage().removeChildren();
        game.reset();
        tavlora::SimpleGame::resetClassState();
    }
    // A leftward swipe of 30 units over the centred card, as a finger makes it.
    void swipe() {
        auto& st = rt->stage();
        const auto t = st.canvasToScreen();
        st.pointerDown(t.apply(engine::Point{700, 700}));
        for (int i = 1; i <= 3; ++i) st.pointerMove(t.apply(engine::Point{700.0 - 10 * i, 700}));
        st.pointerUp(t.apply(engine::Point{670, 700}));
    }
};

void BM_MenuFrameWhileTheCarouselSlides(benchmark::State& state) {
    MenuRun run;
    if (!run.game->menuscreen->initialized) {
        state.SkipWithError("the menu did not come up");
        return;
    }
    auto& carousel = *run.game->menuscreen->gamemodeContainer;
    std::vector<double> frames;
    auto* draws = run.draws;
    if (draws) draws->start();
    for (auto _ : state) {
        if (!carousel.tweendx) run.swipe();
        if (draws) {
            draws->cut(false);
            draws->takeOverheadMs();
        }
        const double start = threadCpuMs();
        run.rt->advance(16);   // one frame: ticks, the slide step, the drawing
        frames.push_back(threadCpuMs() - start - (draws ? draws->takeOverheadMs() : 0.0));
        if (draws) draws->cut();
    }
    benchgame::saveGameShot(*run.rt, "menu-slide");
    if (draws)
        benchgame::reportAgainstReplay(state, frames, *draws, run.rt->config().screenWidth,
                                       run.rt->config().screenHeight, "menu-slide");
    std::sort(frames.begin(), frames.end());
    auto at = [&](double q) { return frames[std::min(frames.size() - 1, static_cast<std::size_t>(q * frames.size()))]; };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = frames.back();
}
BENCHMARK(BM_MenuFrameWhileTheCarouselSlides)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
