#pragma once
// What the whole-game benchmarks share: the game started headless on virtual time with the
// software renderer drawing every frame at 1080 x 1920 (a private folder of its own, prepared by
// the benchmark), frames stepped 1/60 s apart, the thread's CPU clock and the wall clock, and the
// median and 99th percentile of a list of times as counters. A frame benchmark also records the
// draws of the frames it times and sets them against a bare SDL2 replay of the same draws.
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

#include "DrawRecorder.hpp"
#include "FrameReplay.hpp"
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

// FRAME_REPLAY=0 leaves the draws unrecorded and the replay out (to see what recording costs).
inline bool replayWanted() {
    const char* v = std::getenv("FRAME_REPLAY");
    return !v || std::string(v) != "0";
}

// With FRAME_REPLAY_SHOTS=<folder>: the game's frame as it is now, saved as <folder>/<name>-game.png.
inline void saveGameShot(engine::Runtime& rt, const std::string& name) {
    if (const char* dir = std::getenv("FRAME_REPLAY_SHOTS")) rt.snapshot(fs::path(dir) / (name + "-game.png"));
}

// The benchmark's frames (`gameMs`, one per frame the recorder kept) against the same frames drawn
// again by FrameReplay, measured now: counters replay_median_ms, replay_p99_ms, replay_max_ms and
// the ratios game / replay of the median, the 99th percentile and the worst frame.
// With FRAME_REPLAY_SHOTS=<folder>, the replay's last frame is saved there as <name>-replay.bmp
// (the game's own last frame: saveGameShot).
inline void reportAgainstReplay(benchmark::State& state, const std::vector<double>& gameMs, DrawRecorder& draws,
                                int width, int height, const std::string& name) {
    draws.stop();
    if (draws.frames().size() != gameMs.size()) {
        state.SkipWithError("the recorded frames are not the timed frames");
        return;
    }
    FrameReplay replay(draws, width, height);
    if (!replay.ok()) {
        state.SkipWithError("no renderer for the replay");
        return;
    }
    std::vector<double> game = gameMs, bare = replay.run();
    if (bare.empty()) return;
    if (const char* dir = std::getenv("FRAME_REPLAY_SHOTS")) replay.save((fs::path(dir) / (name + "-replay.bmp")).c_str());
    report(state, bare, "replay_");
    std::sort(game.begin(), game.end());
    std::sort(bare.begin(), bare.end());
    auto at = [](const std::vector<double>& v, double q) {
        return v[std::min(v.size() - 1, static_cast<std::size_t>(q * v.size()))];
    };
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    state.counters["ratio_median"] = ratio(at(game, 0.5), at(bare, 0.5));
    state.counters["ratio_p99"] = ratio(at(game, 0.99), at(bare, 0.99));
    state.counters["ratio_max"] = ratio(game.back(), bare.back());
    if (replay.missingPixels() > 0) state.counters["replay_missing_pixels"] = replay.missingPixels();
}

// The game after start-up (loaded and initialised, advertisements off), its private folder
// "tavlora-bench-<tag>" in the temporary folder, filled by `prepare` before the game starts.
struct HeadlessGame {
    fs::path data;
    std::unique_ptr<engine::Runtime> rt;
    std::shared_ptr<tavlora::Main> main;
    DrawRecorder* draws = nullptr;  // with `recordDraws`: what the renderer draws (owned by rt)

    explicit HeadlessGame(const std::string& tag, const std::function<void(engine::Runtime&)>& prepare = {},
                          bool recordDraws = false)
        : data(fs::temp_directory_path() / ("tavlora-bench-" + tag)) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        fs::remove_all(data);
        fs::create_directories(data);
        auto c = engine::RuntimeConfig::virtualHeadless(data, TAVLORA_SOURCE_DIR);
        c.renderEveryFrame = true;
        if (recordDraws && replayWanted())
            c.wrapRenderContext = [this](engine::RenderContext& real) {
                auto rec = std::make_unique<DrawRecorder>(real);
                draws = rec.get();
                return std::unique_ptr<engine::RenderContext>(std::move(rec));
            };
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
    // Starts recording the draws of the timed frames (needs `recordDraws`).
    void recordFromNow() {
        if (draws) draws->start();
    }
    // Just before a timed frame: what was drawn since the last one is not part of it.
    void beginTimedFrame() {
        if (!draws) return;
        draws->cut(false);
        draws->takeOverheadMs();
    }
    // Ends a timed frame: `ms` less the recorder's own copying; the frame's draws are timed in the
    // replay when `keep`.
    double endTimedFrame(double ms, bool keep = true) {
        if (!draws) return ms;
        ms -= draws->takeOverheadMs();
        draws->cut(keep);
        return ms;
    }
    // The timed frames (`ms`, each kept by endTimedFrame) against their replay.
    // `name` names the pictures FRAME_REPLAY_SHOTS asks for.
    void reportReplay(benchmark::State& state, const std::vector<double>& ms, const std::string& name) {
        saveGameShot(*rt, name);
        if (draws) reportAgainstReplay(state, ms, *draws, rt->config().screenWidth, rt->config().screenHeight, name);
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
