#include "engine/platform/sdl/SdlRuntime.hpp"

// The runtime's construction, the globals it publishes and its teardown. The rest of the class
// lives beside it: SdlRuntimeDevice.cpp (window, renderer, device and locale), SdlRuntimeInput.cpp
// (SDL events into stage input) and SdlRuntimeLoop.cpp (frames, the loop and snapshots).

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "engine/assets/AssetLoader.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/Random.hpp"
#include "engine/platform/DataFolder.hpp"
#include "engine/platform/StartUp.hpp"
#include "engine/platform/sdl/SdlAudio.hpp"
#include "engine/platform/sdl/SdlImageDecoder.hpp"
#include "engine/platform/sdl/SdlRenderContext.hpp"
#include "engine/platform/sdl/SdlSpeech.hpp"
#include "engine/platform/sdl/TtfTextEngine.hpp"
#include "engine/platform/sdl/WebPage.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

// The factory behind the abstract Runtime, so callers need no SDL header to get one.
std::unique_ptr<Runtime> Runtime::create(const RuntimeConfig& config) {
    return std::make_unique<sdl::SdlRuntime>(config);
}

namespace sdl {

namespace fs = std::filesystem;

namespace {
void log(const std::string& s) { console::write("Runtime: " + s); }
}  // namespace

SdlRuntime::SdlRuntime(const RuntimeConfig& config) : cfg_(config), created_(std::chrono::steady_clock::now()) {
    headless_ = cfg_.headless;
#ifdef __EMSCRIPTEN__
    cfg_.startUpStandIn = true;   // the page shows the splash and its loading text until then
#endif
    if (cfg_.virtualTime) {
        auto vc = std::make_unique<VirtualClock>();
        virtualClock_ = vc.get();
        clock_ = std::move(vc);
    } else {
        clock_ = std::make_unique<RealClock>();
    }
    scheduler_ = std::make_unique<Scheduler>(*clock_);
    tweener_ = std::make_unique<Tweener>(*scheduler_);
    if (cfg_.seed) Random::global().seed(*cfg_.seed);

    // SDL prints a Wayland error without a runtime folder.
    startup::ensureRuntimeDir();
    openVideo();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    stage_ = std::make_shared<Stage>(cfg_.designWidth, cfg_.designHeight, std::max(1, w), std::max(1, h));
    ctx_ = std::make_unique<SdlRenderContext>(renderer_);
    // Work posted from a worker wakes a loop that sleeps on its events.
    wakeEvent_ = SDL_RegisterEvents(1);
    if (wakeEvent_ != static_cast<std::uint32_t>(-1)) {
        scheduler_->setWakeUp([type = wakeEvent_] {
            SDL_Event wake{};
            wake.type = type;
            SDL_PushEvent(&wake);
        });
    }
    if (cfg_.wrapRenderContext) wrappedCtx_ = cfg_.wrapRenderContext(*ctx_);
    walker_ = std::make_unique<Renderer>(wrappedCtx_ ? *wrappedCtx_ : static_cast<RenderContext&>(*ctx_));
    // A software renderer draws into a surface that keeps its pixels from frame to frame, so a
    // frame draws only where it changed; a GPU renderer's back buffer is undefined after each
    // present, so there every frame is drawn whole.
    walker_->setIncremental(ctx_->texturesInMemory() && !cfg_.wholeFrames);

    fs::path dataDir = cfg_.dataDir;
#ifdef __EMSCRIPTEN__
    if (dataDir.empty()) dataDir = web::kPrivateDir;
#endif
    if (dataDir.empty()) {
        auto choice = startup::chooseDataFolder();
        for (const auto& note : choice.notes) log(note);
        dataDir = choice.dir.empty() ? startup::tempFolder() / "tavlora-data" : choice.dir;
    }
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    fs::path assetRoot = cfg_.assetRoot.empty() ? startup::assetRoot() : cfg_.assetRoot;
    fs::path assetDir = cfg_.assetDir.empty() ? assetRoot / "assets" : cfg_.assetDir;
    storage_ = std::make_unique<Storage>(dataDir, assetRoot, assetDir);
    installPictureDecoder();
#ifdef __EMSCRIPTEN__
    // The private folder is a copy in memory: every stat file, settings or help write is saved
    // to the browser's store at once, and so is everything when the page goes to the background.
    if (dataDir == web::kPrivateDir) storage_->setOnPrivateChange(web::persistStorage);
    // The word pictures are not in the start-up download: they come from the page on demand.
    AssetLoaderImpl::setRemoteReader(web::fetchFile);
    storage_->setOnAskToKeep(web::keepStorage);
    AssetLoaderImpl::setRestFetcher(web::fetchRest);
    // Notches, status bars and home indicators: the stage keeps the game's edges clear of them.
    stage_->setSafeInsets(web::safeArea());
    web::watchSafeArea([this] { stage_->setSafeInsets(web::safeArea()); });
    web::watchVisibility([this](bool visible) {
        setActive(visible);
        if (!visible) web::persistStorage();
    });
#endif

    FontLibrary fonts;
    fonts.loadFolder(cfg_.fontsDir.empty() ? assetDir / "fonts" : cfg_.fontsDir);
    text_ = std::make_unique<TtfTextEngine>(std::move(fonts));

    fillDeviceInfo();
    if (headless_ && !std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (cfg_.audio) {
        // Opened once the first frame is out (see render()).
        auto deferred = createDeferredAudio(scheduler_->poster());
        deferredAudio_ = deferred.get();
        audio_ = std::move(deferred);
    } else {
        audio_ = createAudio(false);
    }
    speech_ = createSpeech(cfg_, headless_, *scheduler_);

    prevRuntime_ = Runtime::running();
    publish(this);
}

void SdlRuntime::publish(SdlRuntime* rt) {
    Runtime::setRunning(rt);
    Scheduler::setGlobal(rt ? rt->scheduler_.get() : nullptr);
    Tweener::setGlobal(rt ? rt->tweener_.get() : nullptr);
    Storage::setGlobal(rt ? rt->storage_.get() : nullptr);
    DeviceInfo::setGlobal(rt ? &rt->device_ : nullptr);
    Audio::setGlobal(rt ? rt->audio_.get() : nullptr);
    Speech::setGlobal(rt ? rt->speech_.get() : nullptr);
    TextEngine::setGlobal(rt ? rt->text_.get() : nullptr);
}

SdlRuntime::~SdlRuntime() {
    scheduler_->setWakeUp({});
    if (Runtime::running() == this) {
        auto* prev = dynamic_cast<SdlRuntime*>(prevRuntime_);
        publish(prev);
        if (!prev) Runtime::setRunning(prevRuntime_);
    }
    walker_.reset();
    wrappedCtx_.reset();
    ctx_.reset();
    text_.reset();
    audio_.reset();
    speech_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

}  // namespace sdl
}  // namespace engine
