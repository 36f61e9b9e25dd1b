// Process start to first presented frame: the game against a bare SDL2 program that only opens a
// window and presents one frame. Both report on standard output right after their first present;
// the time runs from just before the process is started to that line. Run it once headless and
// once with DISPLAY set (bench/startup/run.sh does both under Xvfb).
//
//   bench_startup                 the benchmark (needs TAVLORA_BIN, default: next to this program)
//   bench_startup --bare [--headless]   the bare program itself
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/StartUp.hpp"

namespace {

int bareProgram(bool headless) {
    if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // The same software path the game takes, so the two differ only by what the game adds.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1080, 1920, 0);
    if (!w) return 1;
    SDL_Renderer* r = nullptr;
    SDL_Surface* surface = nullptr;
    if (headless) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
        r = SDL_CreateSoftwareRenderer(surface);
    } else {
        r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) return 1;
    SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    std::printf("ok\n");
    std::fflush(stdout);
    SDL_DestroyRenderer(r);
    if (surface) SDL_FreeSurface(surface);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}

std::string self() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string("bench_startup");
}

std::string tavloraBin() {
    if (const char* b = std::getenv("TAVLORA_BIN")) return b;
    return (std::filesystem::path(self()).parent_path() / "tavlora").string();
}

bool headlessRun() { return std::getenv("DISPLAY") == nullptr || std::getenv("BENCH_HEADLESS") != nullptr; }

// Starts argv with `input` on its standard input; returns seconds until its first output line.
double timeToFirstLine(const std::vector<std::string>& args, const std::string& input, const char* preload = nullptr) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return -1;
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 2);
        close(in[1]);
        close(out[0]);
        if (preload) setenv("LD_PRELOAD", preload, 1);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    if (!input.empty()) {
        [[maybe_unused]] auto n = write(in[1], input.data(), input.size());
    }
    char c;
    double secs = -1;
    while (read(out[0], &c, 1) == 1) {
        if (c == '\n') {
            secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            break;
        }
    }
    const char quit[] = "quit\n";
    [[maybe_unused]] auto q = write(in[1], quit, sizeof quit - 1);
    close(in[1]);
    while (read(out[0], &c, 1) == 1) {
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return secs;
}

void run(benchmark::State& state, const std::vector<std::string>& args, const std::string& input,
         const char* preload = nullptr) {
    for (auto _ : state) {
        double s = timeToFirstLine(args, input, preload);
        if (s < 0) {
            state.SkipWithError("the program did not report a frame");
            return;
        }
        state.SetIterationTime(s);
    }
}

void BM_BareSdl(benchmark::State& state) {
    std::vector<std::string> args = {self(), "--bare"};
    if (headlessRun()) args.push_back("--headless");
    run(state, args, "");
}

// The bare program with the shared libraries the game links besides SDL2 loaded into it: the
// part of the difference that is only the cost of loading them.
void BM_BareSdlWithGameLibraries(benchmark::State& state) {
    std::vector<std::string> args = {self(), "--bare"};
    if (headlessRun()) args.push_back("--headless");
    run(state, args, "",
        "libSDL2_image-2.0.so.0 libSDL2_ttf-2.0.so.0 libSDL2_mixer-2.0.so.0 libpugixml.so.1 libutf8proc.so.2");
}

void BM_Tavlora(benchmark::State& state) {
    // The driver answers its first command after the first frame has been presented.
    std::string data = (std::filesystem::temp_directory_path() / "tavlora-bench-data").string();
    std::filesystem::create_directories(data);
    std::vector<std::string> args = {tavloraBin(), "--script", "-", "--data-dir", data};
    if (headlessRun()) args.push_back("--headless");
    run(state, args, "screen\n");
}

BENCHMARK(BM_BareSdl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(25)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareSdlWithGameLibraries)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(25)->ReportAggregatesOnly(true);
BENCHMARK(BM_Tavlora)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(25)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--bare") == 0)
        return bareProgram(argc >= 3 && std::strcmp(argv[2], "--headless") == 0);
    engine::startup::ensureRuntimeDir();
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The bare program has gone by the time it is told to quit.
    signal(SIGPIPE, SIG_IGN);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
