// The game's executable: a window by default, or a headless run driven by a script.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "engine/Runtime.hpp"
#include "engine/core/Console.hpp"
#include "engine/display/Stage.hpp"
#include "engine/platform/headless/CommandLine.hpp"
#include "engine/platform/headless/ScriptDriver.hpp"
#include "engine/platform/DataFolder.hpp"
#include "engine/platform/StartUp.hpp"
#include "engine/platform/Threads.hpp"
#ifndef __EMSCRIPTEN__
#include "engine/platform/curl/CurlHttp.hpp"
#endif
#include "engine/platform/sdl/Notice.hpp"
#include "engine/platform/sdl/SdlMemory.hpp"
#include "engine/platform/sdl/OpenUrl.hpp"
#include "engine/storage/FolderLock.hpp"
#include "engine/platform/sdl/SdlImageDecoder.hpp"
#include "framework/LaunchOptions.hpp"
#include "framework/OutsideServices.hpp"
#include "game/Main.hpp"
#include "WebProbe.hpp"

namespace {

void prepareEnvironment(const engine::RuntimeConfig& cfg) {
    if (cfg.headless) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    // Software rendering on X11 starts faster without framebuffer acceleration.
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    // Without one SDL complains about Wayland.
    engine::startup::ensureRuntimeDir();
}

int runScript(engine::Runtime& rt, tavlora::Main& game, const std::string& script) {
    engine::ScriptHooks hooks;
    hooks.screenName = [&game] { return game.currentScreen ? game.currentScreen->screenName() : std::string(); };
    hooks.popupName = [&game] { return game.currentPopup ? game.currentPopup->screenName() : std::string(); };
    engine::ScriptDriver driver(rt, hooks, std::cout);
    if (script == "-") return driver.run(std::cin);
    std::ifstream in(script);
    if (!in) {
        engine::console::write("Cannot read script " + script);
        return 2;
    }
    int status = driver.run(in);
    if (in.bad()) {
        engine::console::write("Cannot read script " + script + " to its end");
        return 2;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // One allocator arena for the main thread and the picture workers: with an arena per worker
    // the game held some 20 MB more, and how much more depended on which worker decoded what.
    mallopt(M_ARENA_MAX, 1);
    // Blocks of 3 MiB and more (full-screen pictures and their textures) each come from the
    // system and go back to it when freed. By default the limit rises to the size of every large
    // block freed, and from then on full-screen pictures are cut from the heap, whose freed parts
    // stay with the process: in a window, memory then swung by some 10 MB with screen changes and
    // rose over the first games. Smaller blocks stay in the heap: taken from the system too, the
    // word pictures (1 MiB) made each step of the pie chart, which copies between two of them,
    // half as long again, and the blocks of up to 2.3 MiB a multipicture question brings made
    // its closing frames 0.5 ms longer.
    mallopt(M_MMAP_THRESHOLD, 3 * 1024 * 1024);
#endif
    // Before SDL allocates anything: its big surfaces then sit on huge pages.
    engine::sdl::useLargeBlocksForSdl();
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = engine::parseCommandLine(args);
    if (parsed.args.help) {
        std::cerr << engine::usageText();
        return 0;
    }
    if (!parsed.error.empty()) {
        std::cerr << "tavlora: " << parsed.error << "\n" << engine::usageText();
        return 2;
    }
    engine::LaunchArgs& a = parsed.args;
    if (!a.assetsNote.empty()) engine::console::write(a.assetsNote);
    if (a.runtime.assetRoot.empty()) a.runtime.assetRoot = engine::startup::assetRoot();
    prepareEnvironment(a.runtime);

#ifndef __EMSCRIPTEN__
    if (a.runtime.dataDir.empty()) {
        auto choice = engine::startup::chooseDataFolder();
        for (const auto& note : choice.notes)
            engine::console::write((choice.temporary ? "3:[ERROR] " : "2:[WARNING] ") + note);
        a.runtime.dataDir = choice.dir.empty() ? engine::startup::tempFolder() / "tavlora-data" : choice.dir;
    }
    // One copy of the game per data folder: a second start leaves the first one's results alone.
    std::error_code dirError;
    std::filesystem::create_directories(a.runtime.dataDir, dirError);
    engine::FolderLock dataLock(a.runtime.dataDir);
    if (dataLock.state() == engine::FolderLock::State::Busy) {
        engine::console::write("3:[ERROR] Tavlora is already running with the data folder " + a.runtime.dataDir.string() +
                               "; this copy stops without writing anything");
        if (!a.runtime.headless && !a.script)
            engine::sdl::showNotice("Tavlora", "Tavlora is already open. Switch to its window to go on playing.");
        return 3;
    }
    if (dataLock.state() != engine::FolderLock::State::Held)
        engine::console::write("2:[WARNING] Data folder not locked against a second copy of the game," +
                               a.runtime.dataDir.string() + "," + dataLock.why());
#endif

    auto& launch = tavlora::LaunchOptions::current();
    launch.analyticsLog = a.analyticsLog;
    launch.shareLog = a.shareLog;
    launch.ads = a.ads;
    // A headless run has no browser to open a share's address in.
    tavlora::installOutsideServices(launch, a.runtime.headless ? engine::DesktopSocial::Opener{} : engine::sdl::openUrl);
    // The splash decodes while the window opens: the first frame shows it without waiting long.
    // (Without worker threads, the web build, the load screen decodes it when it is first shown.)
    engine::sdl::installPictureDecoder();
    if constexpr (engine::platform::kWorkerThreads)
        tavlora::LoadScreen::prefetchSplash(a.runtime.assetDir.empty() ? a.runtime.assetRoot / "assets" : a.runtime.assetDir);

    try {
        auto rt = engine::Runtime::create(a.runtime);
        if (!rt) {
            engine::console::write("The runtime could not start");
            return 1;
        }
        int status = 0;
#ifndef __EMSCRIPTEN__
        // The debug log sink's client; libcurl itself is only opened by a first request. The web
        // build has none (the sink is off there; a request would fail with a log line).
        engine::CurlHttp http(rt->scheduler());
        engine::Http::setGlobal(&http);
#endif
        {
            auto game = std::make_shared<tavlora::Main>();
            rt->stage().addChild(game);
#ifdef TAVLORA_WEB_PROBE
            engine::ScriptHooks probeHooks;
            // The game lives as long as the page (see below), the hooks with it.
            probeHooks.screenName = [g = game.get()] { return g->currentScreen ? g->currentScreen->screenName() : std::string(); };
            probeHooks.popupName = [g = game.get()] { return g->currentPopup ? g->currentPopup->screenName() : std::string(); };
            tavlora::web::installProbe(*rt, probeHooks);
#endif
            if (a.script) {
                // Present the first frame before the first command, so a script starts from the
                // load screen as the player first sees it.
                rt->runFrame();
                status = runScript(*rt, *game, *a.script);
            } else {
                rt->run();
#ifdef __EMSCRIPTEN__
                // The browser calls the frames from now on, after main() has returned, for as
                // long as the page is open: the runtime (and the game on its stage) is left to it.
                static_cast<void>(rt.release());
                return 0;
#endif
            }
            game->removeFromParent();
        }
        // The services end with the game, while the class-wide objects they hold still exist;
        // left to the exit handlers, they would be torn down after some of those.
        tavlora::SimpleGame::_loadedPlugins.clear();
#ifndef __EMSCRIPTEN__
        engine::Http::setGlobal(nullptr);
#endif
        return status;
    } catch (const std::exception& e) {
        engine::console::write(std::string("Fatal: ") + e.what());
        return 1;
    }
}
