// Time to load a queue like the game's main queue (interface pictures, sounds, configuration)
// through the asset queue, and the cost of decoding one full-screen picture.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/assets/AssetQueue.hpp"
#include "engine/assets/ImageDecoder.hpp"
#include "engine/audio/SilentAudio.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/platform/sdl/SdlImageDecoder.hpp"
#include "engine/storage/Storage.hpp"

namespace {

// Runs the same loading loop on whichever clock ClockT names. The scheduler, storage and audio are
// locals made known through global pointers, which is why those are cleared again before the
// function returns.
template <class ClockT>
void loadQueue(benchmark::State& state) {
    ClockT clock;
    engine::Scheduler scheduler(clock);
    engine::Storage storage(std::filesystem::temp_directory_path() / "tavlora-bench", TAVLORA_SOURCE_DIR);
    engine::SilentAudio audio;
    engine::sdl::installPictureDecoder();
    engine::Scheduler::setGlobal(&scheduler);
    engine::Storage::setGlobal(&storage);
    engine::Audio::setGlobal(&audio);
    std::int64_t bytes = 0;
    int turns = 0;
    // Each iteration builds a new queue, so listing the folders and appending the entries are
    // timed together with the loading.
    for (auto _ : state) {
        auto q = engine::AssetQueue::create();
        for (const char* folder : {"assets/menuscreen", "assets/generic"})
            for (const auto& path : storage.listAssetFolder(folder))
                if (path.ends_with(".png")) q->appendPicture(path, q->name() + path);
        for (const auto& path : storage.listAssetFolder("assets/sounds")) q->appendSound(path, q->name() + path);
        for (const auto& path : storage.listAssetFolder("assets/config"))
            if (path.ends_with(".xml")) q->appendXml(path, q->name() + path);
        bool done = false;
        // Sets the flag that ends the loop below; loading moves on as the frames are advanced
        // there.
        q->events().subscribe(engine::events::COMPLETE, [&](engine::Event&) { done = true; });
        q->start();
        while (!done) {
            scheduler.advanceFrame();
            ++turns;
        }
        bytes += q->bytesTotal();
    }
    state.SetBytesProcessed(bytes);
    // turns adds up over all iterations and kAvgIterations divides it: 120 turns in 10 iterations
    // are shown as 12.
    state.counters["turns"] = benchmark::Counter(turns, benchmark::Counter::kAvgIterations);
    engine::Scheduler::setGlobal(nullptr);
    engine::Storage::setGlobal(nullptr);
    engine::Audio::setGlobal(nullptr);
}

void BM_MainLikeQueueRealTime(benchmark::State& state) { loadQueue<engine::RealClock>(state); }
void BM_MainLikeQueueVirtualTime(benchmark::State& state) { loadQueue<engine::VirtualClock>(state); }

void BM_DecodeFullScreenPicture(benchmark::State& state) {
    // Read once before the timed loop, so that only decoding is measured.
    auto bytes = engine::Storage::readFile(TAVLORA_ASSETS_DIR "/menuscreen/bg.png");
    if (!bytes) {
        state.SkipWithError("assets/menuscreen/bg.png missing");
        return;
    }
    for (auto _ : state) {
        // New in each iteration, so no decode can reuse the pixel buffer of the one before.
        engine::DecodedPixels px;
        benchmark::DoNotOptimize(engine::decodeImagePixels(*bytes, px, nullptr));
    }
    // Counts the bytes of the PNG file, not of the decoded pixels: 10 iterations over a file of
    // 200,000 bytes count as 2,000,000.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes->size()));
}

}  // namespace

BENCHMARK(BM_MainLikeQueueRealTime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainLikeQueueVirtualTime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeFullScreenPicture)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
