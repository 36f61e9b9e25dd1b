// The multipicture and spelling games, the whole game running headless on the software renderer
// at 1080 x 1920: CPU time per frame while the feedback animation after a wrong answer runs
// (median and 99th percentile, in milliseconds), and the wall time from the end of a decision's
// feedback to the next question's pictures on screen (four for multipicture, one for spelling),
// against the time the same pictures take to read and decode alone, one after the other.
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
#include "engine/assets/ImageDecoder.hpp"
#include "engine/core/Clock.hpp"
#include "engine/storage/Storage.hpp"
#include "framework/SimpleGame.hpp"
#include "framework/plugins/PluginChartboost.hpp"
#include "game/Main.hpp"
#include "game/screens/multipicture/MultiPictureGameScreen.hpp"
#include "game/screens/spellingscreen/SpellingGameScreen.hpp"

namespace fs = std::filesystem;

namespace {

double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double wallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The game from start-up to the first question of `event`'s screen, English level 1.
struct Game {
    fs::path data = fs::temp_directory_path() / "tavlora-bench-gamescreens";
    std::unique_ptr<engine::Runtime> rt;
    std::shared_ptr<tavlora::Main> main;
    tavlora::GameCycleScreen* screen = nullptr;

    Game(const char* event, bool multipicture) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        fs::remove_all(data);
        fs::create_directories(data);
        // The help was closed in an earlier run.
        std::ofstream(data / "HelpState.dat") << "help.gamemode_multipicturealreadyclosed:1\r\n"
                                                 "help.gamemode_spellingalreadyclosed:1\r\n";
        engine::RuntimeConfig c;
        c.headless = true;
        c.virtualTime = true;
        c.audio = false;
        c.renderEveryFrame = true;
        c.dataDir = data;
        c.assetRoot = TAVLORA_SOURCE_DIR;
        rt = engine::Runtime::create(c);
        main = std::make_shared<tavlora::Main>();
        main->showAds = false;
        rt->stage().addChild(main);
        for (int i = 0; i < 20000 && !(tavlora::SimpleGame::loader().ready() && main->initCalled()); ++i) rt->advance(17);
        rt->advance(500);
        auto target = multipicture ? main->multiPictureGameScreen : main->spellingGameScreen;
        screen = target.get();
        screen->workinglang = "EN";
        screen->workingdifficulty = "1";
        tavlora::SimpleGame::events().dispatch(event);
        for (int i = 0; i < 2000 && !(main->currentScreen == target && !screen->waitingforclick); ++i) rt->advance(17);
        rt->advance(100);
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

void report(benchmark::State& state, std::vector<double> ms, const std::string& prefix = "") {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters[prefix + "median_ms"] = ms[ms.size() / 2];
    state.counters[prefix + "p99_ms"] = ms[std::min(ms.size() - 1, static_cast<std::size_t>(ms.size() * 0.99))];
    state.counters[prefix + "max_ms"] = ms.back();
    state.counters[prefix + "n"] = static_cast<double>(ms.size());
}

// The frames of the feedback animation after a wrong answer: the wrong frames shown and the right
// answer's good frame blinking; a new wrong answer is given whenever the next question is shown.
void BM_FeedbackFrame(benchmark::State& state, Mode mode) {
    Game g(mode.event, mode.multipicture);
    std::vector<double> ms;
    for (auto _ : state) {
        if (!g.screen->waitingforclick) {
            state.PauseTiming();
            Mode::answerWrong(*g.screen, mode.multipicture);
            state.ResumeTiming();
        }
        const bool animating = g.screen->feedbackTarget() != nullptr;
        const double t0 = threadCpuMs();
        g.frame();
        if (animating) ms.push_back(threadCpuMs() - t0);
    }
    report(state, ms);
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
            auto bmp = engine::toBitmapData(px);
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

}  // namespace

BENCHMARK_MAIN();
