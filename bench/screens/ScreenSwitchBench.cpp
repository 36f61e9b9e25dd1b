// Tap to next screen against the decoding of that screen's pictures, side by side in one run.
// Each iteration starts a fresh game headless (so no picture of the next screen is loaded yet),
// goes to the screen the tap is made on, and then measures the wall-clock time from the tap to
// the end of the first frame that shows the next screen built and drawn, running frames back to
// back (no waiting for the display). The reference, measured in the same iteration, is the time
// to read and decode the pictures of the next screen's own queue (and of a game's first question)
// one after another on one thread.
// Counters: switch_ms and decode_ms (means), ratio = switch / decode (goal: at most 1.3).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/Runtime.hpp"
#include "engine/assets/AssetQueue.hpp"
#include "engine/assets/ImageDecoder.hpp"
#include "engine/core/Console.hpp"
#include "engine/display/Stage.hpp"
#include "engine/platform/headless/ScriptDriver.hpp"
#include "engine/storage/Storage.hpp"
#include "framework/SimpleGame.hpp"
#include "framework/plugins/PluginChartboost.hpp"
#include "game/Main.hpp"
#include "game/screens/GameCycleScreen.hpp"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

struct Game {
    fs::path data = fs::temp_directory_path() / "tavlora-bench-screens";
    std::unique_ptr<engine::Runtime> rt;
    std::shared_ptr<tavlora::Main> main;

    Game() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::console::setSink([](const std::string&) {});
        fs::remove_all(data);
        fs::create_directories(data);
        auto c = engine::RuntimeConfig::virtualHeadless(data, TAVLORA_SOURCE_DIR);
        c.renderEveryFrame = true;
        rt = engine::Runtime::create(c);
        tavlora::SimpleGame::resetClassState();
        main = std::make_shared<tavlora::Main>();
        main->showAds = false;
        rt->stage().addChild(main);
        until("MenuScreen");
        rt->advance(500);
    }
    ~Game() {
        tavlora::PluginChartboost::shutdown();
        rt->stage().removeChildren();
        main.reset();
        rt.reset();
        fs::remove_all(data);
        engine::console::setSink({});
    }
    bool showing(const std::string& screen) const {
        return main->currentScreen && main->currentScreen->screenName() == screen && main->currentScreen->initialized;
    }
    // Frames back to back until `screen` is current and built; false after 20000 frames.
    bool until(const std::string& screen) {
        for (int i = 0; i < 20000; ++i) {
            if (showing(screen)) return true;
            rt->advance(17);
        }
        return false;
    }
    void tapAt(double x, double y) {
        auto& stage = rt->stage();
        const engine::Point px = stage.canvasToScreen().apply(engine::Point{x, y});
        stage.pointerDown(px);
        stage.pointerUp(px);
    }
    void tap(const std::string& name) {
        auto nodes = engine::ScriptDriver::findByPath(rt->stage(), name);
        if (nodes.empty()) return;
        const engine::Rect b = nodes.back()->boundsIn(nullptr);
        tapAt(b.x + b.w / 2, b.y + b.h / 2);
    }
};

// Reads and decodes every picture of `queue` (nested queues included), one after another.
void decodeAll(const engine::AssetQueue& queue, int& pictures) {
    for (const auto& item : queue.children()) {
        if (item->kind() == engine::AssetKind::Queue) {
            if (auto nested = std::dynamic_pointer_cast<engine::AssetQueue>(item)) decodeAll(*nested, pictures);
            continue;
        }
        if (item->kind() != engine::AssetKind::Picture) continue;
        auto bytes = engine::Storage::global().readAsset(item->url());
        engine::DecodedPixels px;
        if (bytes && engine::decodeImagePixels(*bytes, px, nullptr)) ++pictures;
    }
}

void switchTo(benchmark::State& state, const std::function<void(Game&)>& before, const std::function<void(Game&)>& tap,
              const std::string& next) {
    double switchMs = 0, decodeMs = 0;
    int pictures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Game g;
        before(g);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        tap(g);
        if (!g.until(next)) {
            state.SkipWithError(("no " + next + " after the tap").c_str());
            return;
        }
        const double ms = msSince(t0);
        state.PauseTiming();
        switchMs += ms;
        const auto t1 = Clock::now();
        pictures = 0;
        decodeAll(*g.main->currentScreen->loader.queue(), pictures);
        // A game screen shows its first question's pictures too, from a queue of their own.
        if (auto* game = dynamic_cast<tavlora::GameCycleScreen*>(g.main->currentScreen.get()); game && game->flyloader)
            decodeAll(*game->flyloader->queue(), pictures);
        decodeMs += msSince(t1);
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["switch_ms"] = switchMs / n;
    state.counters["decode_ms"] = decodeMs / n;
    state.counters["ratio"] = decodeMs > 0 ? switchMs / decodeMs : 0;
    state.counters["pictures"] = pictures;
}

void none(Game&) {}
void toLanguageSelect(Game& g) {
    g.tap("gamemode spelling");
    g.until("LanguageSelectScreen");
    g.rt->advance(500);
}

void BM_MenuToLanguageSelect(benchmark::State& s) {
    switchTo(s, none, [](Game& g) { g.tap("gamemode spelling"); }, "LanguageSelectScreen");
}
void BM_MenuToSettings(benchmark::State& s) {
    switchTo(s, none, [](Game& g) { g.tap("btn_menu_settings"); }, "SettingsScreen");
}
void BM_MenuToStatistics(benchmark::State& s) {
    switchTo(s, none, [](Game& g) { g.tap("btn_menu_stats"); }, "StatsScreen");
}
// English, easy: the game screen's own pictures and its first question's.
void BM_LanguageSelectToSpellingGame(benchmark::State& s) {
    switchTo(s, toLanguageSelect, [](Game& g) { g.tapAt(352, 270); }, "SpellingGameScreen");
}

BENCHMARK(BM_MenuToLanguageSelect)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_MenuToSettings)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_MenuToStatistics)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_LanguageSelectToSpellingGame)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace

BENCHMARK_MAIN();
