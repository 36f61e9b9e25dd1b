#pragma once
// What the whole-game benchmarks share: the game started headless on virtual time with the
// software renderer drawing every frame at 1080 x 1920 (a private folder of its own, prepared by
// the benchmark), frames stepped 1/60 s apart, the thread's CPU clock and the wall clock, and the
// median and 99th percentile of a list of times as counters.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.hpp"
#include "engine/core/Clock.hpp"
#include "framework/SimpleGame.hpp"
#include "framework/plugins/PluginChartboost.hpp"
#include "game/Main.hpp"
#include "game/screens/HelpOverlay.hpp"
#include "game/screens/menuscreen/GameStatics.hpp"

namespace benchgame {

namespace fs = std::filesystem;

inline double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

inline double wallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Counters PREFIX median_ms, p99_ms, max_ms and frames (the number of times).
inline void report(benchmark::State& state, std::vector<double> ms, const std::string& prefix = "") {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters[prefix + "median_ms"] = ms[ms.size() / 2];
    state.counters[prefix + "p99_ms"] = ms[std::min(ms.size() - 1, static_cast<std::size_t>(ms.size() * 0.99))];
    state.counters[prefix + "max_ms"] = ms.back();
    state.counters[prefix + "frames"] = static_cast<double>(ms.size());
}

// The game after start-up (loaded and initialised, advertisements off), its private folder
// "tavlora-bench-<tag>" in the temporary folder, filled by `prepare` before the game starts.
struct HeadlessGame {
    fs::path data;
    std::unique_ptr<engine::Runtime> rt;
    std::shared_ptr<tavlora::Main> main;

    explicit HeadlessGame(const std::string& tag, const std::function<void(engine::Runtime&)>& prepare = {})
        : data(fs::temp_directory_path() / ("tavlora-bench-" + tag)) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        fs::remove_all(data);
        fs::create_directories(data);
        auto c = engine::RuntimeConfig::virtualHeadless(data, TAVLORA_SOURCE_DIR);
        c.renderEveryFrame = true;
        rt = engine::Runtime::create(c);
        if (prepare) prepare(*rt);
        main = std::make_shared<tavlora::Main>();
        main->showAds = false;
        rt->stage().addChild(main);
        for (int i = 0; i < 20000 && !(tavlora::SimpleGame::loader().ready() && main->initCalled()); ++i) rt->advance(17);
        rt->advance(500);
    }
    ~HeadlessGame() {
        tavlora::PluginChartboost::shutdown();
        rt->stage().removeChildren();
        main.reset();
        rt.reset();
        fs::remove_all(data);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // One frame 1/60 s after the last (whole milliseconds, as the game's clock counts).
    void frame() {
        auto& clock = dynamic_cast<engine::VirtualClock&>(rt->clock());
        clock.advance(++frames_ % 3 == 0 ? 16 : 17);
        rt->runFrame();
    }
    // Sends `event` and runs until `screen` is current and `ready` holds, then 100 ms more.
    void go(const char* event, const tavlora::SimpleScreen::Ptr& screen, const std::function<bool()>& ready = {}) {
        tavlora::SimpleGame::events().dispatch(event);
        for (int i = 0; i < 2000 && !(main->currentScreen == screen && screen->initialized && (!ready || ready())); ++i)
            rt->advance(17);
        rt->advance(100);
    }

private:
    int frames_ = 0;
};

// The help of these game modes (GameStatics' identifiers) was closed in an earlier run.
inline void helpClosed(engine::Runtime& rt, std::initializer_list<const char*> modes) {
    std::string text;
    for (const char* mode : modes)
        text += tavlora::GameStatics::helpKey(mode) + tavlora::HelpOverlay::CLOSED_SUFFIX + ":1\r\n";
    rt.storage().writePrivate(tavlora::HelpOverlay::STATE_FILE, text);
}

}  // namespace benchgame
