#pragma once
// A headless runtime on virtual time with the shipped assets, styles and English texts, for
// tests of controls and overlays. Header-only so every test folder can use it.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.hpp"
#include "engine/Runtime.hpp"
#include "engine/core/Console.hpp"
#include "engine/device/DeviceInfo.hpp"
#include "engine/display/Stage.hpp"
#include "engine/platform/StartUp.hpp"
#include "framework/SimpleGame.hpp"
#include "framework/SimpleLoader.hpp"
#include "framework/plugins/PluginLanguage.hpp"
#include "framework/plugins/PluginStyles.hpp"
#include "framework/utils/Dimensions.hpp"
#include "game/screens/SoundBox.hpp"

namespace uitest {

struct UiTestEnv {
    std::filesystem::path dataDir;
    // A folder made here is removed at the end unless a test keeps it for a second launch; a
    // folder given by the test stays for the test to remove.
    bool keepData = false;
    std::unique_ptr<engine::Runtime> rt;
    std::vector<std::string> console;
    engine::console::Sink oldSink;

    // `dataDir` may be given to run a second "launch" over the same private storage.
    explicit UiTestEnv(int screenW = 1080, int screenH = 1920, std::filesystem::path data = {})
        : dataDir(data.empty() ? testsupport::freshDir("ui-data") : data), keepData(!data.empty()) {
        auto c = engine::RuntimeConfig::virtualHeadless(dataDir, engine::startup::assetRoot(), screenW, screenH);
        rt = engine::Runtime::create(c);
        oldSink = engine::console::setSink([this](const std::string& line) { console.push_back(line); });
        tavlora::SimpleGame::resetClassState();
        tavlora::Dimensions::reset();
        tavlora::Dimensions::W = 1080;
        tavlora::Dimensions::H = 1920;
        tavlora::Dimensions::compute(screenW, screenH);
        tavlora::PluginLanguage::loadLanguage("EN");
        tavlora::PluginStyles::clear();
        tavlora::PluginStyles::parseText(engine::Storage::global().readAsset("assets/config/styles.xml").value_or(""));
        keepSoundBoxOffTheRuntime();
    }
    ~UiTestEnv() {
        rt->stage().removeChildren();
        engine::console::setSink(oldSink);
        tavlora::Dimensions::reset();
        rt.reset();
        std::error_code ec;
        if (!keepData) std::filesystem::remove_all(dataDir, ec);
    }
    UiTestEnv(const UiTestEnv&) = delete;
    UiTestEnv& operator=(const UiTestEnv&) = delete;

    engine::Stage& stage() { return rt->stage(); }

    // The sound box is made once per process and keeps the device it was made with; give it one
    // that outlives every runtime of the test program.
    static void keepSoundBoxOffTheRuntime() {
        static bool made = false;
        if (made) return;
        made = true;
        static engine::DeviceInfo lasting;
        engine::DeviceInfo* current = &engine::DeviceInfo::global();
        engine::DeviceInfo::setGlobal(&lasting);
        tavlora::SoundBox::instance();
        engine::DeviceInfo::setGlobal(current);
    }

    // Runs frames until `done` holds; pictures decode on a worker thread, so this also waits in
    // real time, up to a generous limit.
    bool settle(const std::function<bool()>& done) {
        for (int i = 0; i < 5000; ++i) {
            rt->runFrame();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    bool load(tavlora::SimpleLoader& loader) {
        bool complete = false;
        loader.events().once(engine::events::COMPLETE, [&](engine::Event&) { complete = true; });
        loader.load();
        return settle([&] { return complete || loader.ready(); });
    }
    void advance(std::int64_t ms) { rt->advance(ms); }

    // Pointer input at a design-canvas point, through the stage's device mapping.
    engine::Point toScreen(engine::Point canvas) { return stage().canvasToScreen().apply(canvas); }
    void press(engine::Point canvas) { stage().pointerDown(toScreen(canvas)); }
    void release(engine::Point canvas) { stage().pointerUp(toScreen(canvas)); }
    void tapAt(engine::Point canvas) {
        press(canvas);
        release(canvas);
    }
    // Taps the centre of a node's bounds on the canvas.
    void tap(const engine::Node& n) {
        engine::Rect b = n.boundsIn(nullptr);
        tapAt({b.x + b.w / 2, b.y + b.h / 2});
    }
    bool logged(const std::string& part) const {
        for (const auto& l : console)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace uitest
