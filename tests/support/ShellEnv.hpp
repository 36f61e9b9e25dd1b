#pragma once
// A small in-process world for shell tests: virtual clock, scheduler, storage, a stage, and a
// captured console. Header-only so every test folder can use it.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/device/DeviceInfo.hpp"
#include "engine/display/Stage.hpp"
#include "engine/storage/Storage.hpp"
#include "framework/SimpleGame.hpp"
#include "framework/utils/Dimensions.hpp"

namespace testsupport {

inline std::filesystem::path fixtures() { return TAVLORA_FIXTURES_DIR; }

struct ShellEnv {
    engine::VirtualClock clock;
    engine::Scheduler scheduler{clock};
    std::filesystem::path dataDir = freshDir("data");
    engine::Storage storage;
    engine::DeviceInfo device;
    std::shared_ptr<engine::Stage> stage;
    std::vector<std::string> console;
    engine::console::Sink oldSink;

    explicit ShellEnv(std::filesystem::path assetRoot = fixtures() / "shell", int screenW = 1080, int screenH = 1920)
        : storage(dataDir, std::move(assetRoot)) {
        engine::Scheduler::setGlobal(&scheduler);
        engine::Storage::setGlobal(&storage);
        engine::DeviceInfo::setGlobal(&device);
        tavlora::SimpleGame::resetClassState();
        tavlora::Dimensions::reset();
        stage = std::make_shared<engine::Stage>(1080, 1920, screenW, screenH);
        oldSink = engine::console::setSink([this](const std::string& line) { console.push_back(line); });
    }
    ~ShellEnv() {
        engine::console::setSink(oldSink);
        stage->removeChildren();
        tavlora::SimpleGame::resetClassState();
        tavlora::Dimensions::reset();
        engine::DeviceInfo::setGlobal(nullptr);
        engine::Storage::setGlobal(nullptr);
        engine::Scheduler::setGlobal(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // One turn of the loop without moving time.
    void turn() { scheduler.advanceFrame(); }
    // Virtual time, frame by frame (60 per second), ending exactly `ms` later.
    void advance(std::int64_t ms) {
        const std::int64_t start = clock.nowMs();
        for (int f = 1;; ++f) {
            std::int64_t target = std::min<std::int64_t>(start + ms, start + (f * 1000 + 59) / 60);
            clock.set(target);
            scheduler.advanceFrame();
            if (target >= start + ms) break;
        }
    }
    // Turns the loop (without moving time) until `done` holds; asset decoding runs on a worker
    // thread, so this waits for it in real time, giving up after a generous limit.
    bool settle(const std::function<bool()>& done) {
        for (int i = 0; i < 5000; ++i) {
            scheduler.advanceFrame();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    bool logged(const std::string& line) const {
        for (const auto& l : console)
            if (l == line) return true;
        return false;
    }
};

}  // namespace testsupport
