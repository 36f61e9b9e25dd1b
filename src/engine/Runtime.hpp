#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/Tweener.hpp"
#include "engine/audio/Sound.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/device/DeviceInfo.hpp"
#include "engine/display/Stage.hpp"
#include "engine/speech/Speech.hpp"
#include "engine/storage/Storage.hpp"

namespace engine {

class BitmapData;
class RenderContext;

struct RuntimeConfig {
    bool headless = false;              // no window: dummy video, software renderer into a surface
    bool virtualTime = false;           // time moves only through advance()
    int screenWidth = 1080, screenHeight = 1920;
    int designWidth = 1080, designHeight = 1920;
    std::filesystem::path dataDir;      // empty: the platform's preference folder
    std::filesystem::path assetRoot;    // the folder that holds "assets/"; empty: found automatically
    std::filesystem::path assetDir;     // the asset folder itself, whatever its name; empty: <assetRoot>/assets
    std::filesystem::path fontsDir;     // empty: <asset folder>/fonts
    std::optional<std::uint64_t> seed;
    std::string deviceLang;             // empty: from the OS
    std::string osLocale;               // empty: from the OS
    std::string platform = "desktop";   // "ios", "android" or "desktop": the OS description
    bool debugRuntime = false;
    bool audio = true;                  // try to open an audio device
    // Headless runs record what would be spoken; with a log file each utterance is written there
    // as "lang<TAB>text". Windowed runs speak with the device's speech service.
    std::filesystem::path speechLog;
    std::string windowTitle = "Tavlora";
    // Headless runs draw only the first frame and snapshots (nobody sees the others); set this to
    // draw every frame, e.g. to measure frame times.
    bool renderEveryFrame = false;
    // The platform shows a stand-in for the game until the game's start-up picture is whole (the
    // web page's splash and loading text; the web build always has it). Only then may the first
    // frame leave parts of that picture for later (see finishStartUpPicture).
    bool startUpStandIn = false;
    // Draw every frame whole instead of only where it changed (the pixels are the same).
    bool wholeFrames = false;
    // Tools that study the drawing (the frame replay of bench/) put a context of their own between
    // the renderer and the platform's: it is handed the platform's context, passes every call on
    // and lives as long as the runtime. Empty: the renderer draws on the platform's context.
    std::function<std::unique_ptr<RenderContext>(RenderContext& platform)> wrapRenderContext;

    // A run without a window or sound on virtual time, over the given private folder and asset
    // root: how tests, benchmarks and fuzz targets start the game.
    static RuntimeConfig virtualHeadless(std::filesystem::path dataDir, std::filesystem::path assetRoot,
                                         int screenWidth = 1080, int screenHeight = 1920) {
        RuntimeConfig c;
        c.headless = true;
        c.virtualTime = true;
        c.audio = false;
        c.screenWidth = screenWidth;
        c.screenHeight = screenHeight;
        c.dataDir = std::move(dataDir);
        c.assetRoot = std::move(assetRoot);
        return c;
    }
};

// Everything the game stands on, made once per process (or per test) by the platform backend and
// published through the globals of each service (Scheduler::global(), Storage::global(), …).
class Runtime {
public:
    // Made by the platform backend the program links (the SDL one: engine/platform/sdl).
    static std::unique_ptr<Runtime> create(const RuntimeConfig& config);
    virtual ~Runtime() = default;

    virtual const RuntimeConfig& config() const = 0;
    virtual Clock& clock() = 0;
    virtual Scheduler& scheduler() = 0;
    virtual Tweener& tweener() = 0;
    virtual Stage& stage() = 0;
    virtual std::shared_ptr<Stage> stagePtr() = 0;
    virtual Storage& storage() = 0;
    virtual DeviceInfo& device() = 0;
    virtual Audio& audio() = 0;
    virtual Speech& speech() = 0;

    // One frame: platform events, scheduler turn (posted work, due calls, frame ticks), render.
    virtual void runFrame() = 0;
    // Virtual time: run frames of 1000/60 ms until `ms` have passed (exact total).
    // Real time: run frames for that long.
    virtual void advance(std::int64_t ms) = 0;
    // Runs until quit() (the window loop). On the web it hands the loop to the browser and
    // returns at once: the caller keeps the runtime, and what it shows, for good.
    virtual void run() = 0;
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;

    // The name with which a press of the key `name` reaches the stage (the platform's key names,
    // any letter case: "escape" gives "Escape", "AC Back" gives "Back"); none for a name the
    // platform does not know.
    virtual std::optional<std::string> keyName(const std::string& name) const = 0;

    // Renders the current frame as the device shows it and saves it as PNG.
    virtual bool snapshot(const std::filesystem::path& png) = 0;
    // Time from creation to the first presented frame, in ms (for start-up measurements).
    virtual double firstFrameMs() const = 0;
    // Runs `fn` on the turn after the first frame was presented (at once posted, when it was):
    // for start-up work the first frame does not show, so that it does not hold that frame up.
    virtual void afterFirstFrame(std::function<void()> fn) = 0;
    // The same, for a part of the start-up picture that the first frame leaves out so as to come
    // sooner (the load screen's text). Until the frame that shows every such part, the platform's
    // stand-in for the game (the web page's own loading text) stays over the game's frames, so
    // the player sees nothing go missing in between. Without a stand-in (startUpStandIn off: the
    // desktop, headless runs) nothing would cover the gap: `fn` runs at once, in the first frame.
    virtual void finishStartUpPicture(std::function<void()> fn) = 0;
    // Time from creation to the frame that showed the whole start-up picture (the first frame
    // and every part handed to finishStartUpPicture), in ms; negative until then.
    virtual double startUpPictureMs() const = 0;
    // The platform's own decoded copy of one of the game's pictures (`assetPath` as the asset
    // queue names it), when it has one ready: the web page decodes the splash it shows while the
    // program loads. It comes made into a texture (BitmapData::inTextureOnly), so the picture's
    // first showing spares the program its decode and upload. Handed out once; null where the
    // platform holds none, and then the caller decodes the file itself.
    virtual std::shared_ptr<BitmapData> takeHeldPicture(const std::string& assetPath) {
        (void)assetPath;
        return nullptr;
    }

    // The runtime that is running; asking when there is none stops the program with a message.
    static Runtime& current();
    // The same, or null when there is none.
    static Runtime* running();

protected:
    // A platform's runtime publishes itself here while it runs.
    static void setRunning(Runtime* rt);
};

}  // namespace engine
