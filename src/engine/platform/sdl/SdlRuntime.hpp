#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Runtime.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Geometry.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;
struct SDL_TouchFingerEvent;

namespace engine {
class Renderer;
class RenderContext;
class TextEngine;
}

namespace engine::sdl {

class SdlRenderContext;
class TtfTextEngine;
class DeferredAudio;

// The runtime on SDL2: a portrait window, or (headless) a software renderer into a surface.
// Publishes its services as the globals while it lives and restores the previous ones after.
class SdlRuntime final : public Runtime {
public:
    explicit SdlRuntime(const RuntimeConfig& config);
    ~SdlRuntime() override;

    const RuntimeConfig& config() const override { return cfg_; }
    Clock& clock() override { return *clock_; }
    Scheduler& scheduler() override { return *scheduler_; }
    Tweener& tweener() override { return *tweener_; }
    Stage& stage() override { return *stage_; }
    std::shared_ptr<Stage> stagePtr() override { return stage_; }
    Storage& storage() override { return *storage_; }
    DeviceInfo& device() override { return device_; }
    Audio& audio() override { return *audio_; }
    Speech& speech() override { return *speech_; }

    void runFrame() override;
    void advance(std::int64_t ms) override;
    void run() override;
    void quit() override { quit_ = true; }
    std::optional<std::string> keyName(const std::string& name) const override;
    bool quitRequested() const override { return quit_; }
    bool snapshot(const std::filesystem::path& png) override;
    double firstFrameMs() const override { return firstFrameMs_; }
    void afterFirstFrame(std::function<void()> fn) override;
    void finishStartUpPicture(std::function<void()> fn) override;
    double startUpPictureMs() const override { return startUpPictureMs_; }
    std::shared_ptr<BitmapData> takeHeldPicture(const std::string& assetPath) override;


private:
    RuntimeConfig cfg_;
    std::chrono::steady_clock::time_point created_;
    std::unique_ptr<Clock> clock_;
    VirtualClock* virtualClock_ = nullptr;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Tweener> tweener_;
    std::shared_ptr<Stage> stage_;
    std::unique_ptr<Storage> storage_;
    DeviceInfo device_;
    std::unique_ptr<Audio> audio_;
    DeferredAudio* deferredAudio_ = nullptr;  // audio_ until its device starts opening
    std::unique_ptr<TtfTextEngine> text_;
    std::unique_ptr<Speech> speech_;
    SDL_Renderer* renderer() const { return renderer_; }

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;     // headless target
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderContext> ctx_;
    std::unique_ptr<RenderContext> wrappedCtx_;  // the config's context around ctx_, if any
    std::unique_ptr<Renderer> walker_;

    bool headless_ = false, quit_ = false, active_ = true, forceRender_ = true;
    double firstFrameMs_ = -1;
    std::vector<std::function<void()>> afterFirstFrame_;  // posted once the first frame is out
    double startUpPictureMs_ = -1;
    int startUpParts_ = 0;           // parts of the start-up picture handed over and not drawn yet
    bool startUpPartsDrawn_ = false;  // the last of them ran in this frame's turn
    void startUpPictureShown();
    std::uint64_t renderedRevision_ = 0, renderedPixels_ = 0, frameIndex_ = 0;
    std::uint32_t wakeEvent_ = 0;  // pushed when a worker posts work to a sleeping loop

    // The runtime whose globals come back when this one ends (null: none).
    Runtime* prevRuntime_ = nullptr;
    void publish(SdlRuntime* rt);

    void openVideo();
    void fillDeviceInfo();
    void handle(const SDL_Event& e);
    void handleFinger(const SDL_TouchFingerEvent& f);
    void unlockAudio();
    std::optional<std::int64_t> finger_;  // the finger that is the pointer now
    void setActive(bool active);
    void toggleFullscreen();
    void render();
    // Nothing moves, is due or waits to be drawn: the real loop may sleep.
    bool idle() const;
    void waitForWork(std::chrono::steady_clock::time_point frameEnd);
    void firstFramePresented();
    // Puts what the last frame drew on the screen: the changed parts alone where the window's
    // surface is what the renderer draws into, else the whole frame.
    void present(const std::vector<Rect>& parts);
    Point toOutput(int x, int y) const;
};

}  // namespace engine::sdl
