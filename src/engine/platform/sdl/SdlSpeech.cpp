/*
 * Picks a runtime's speech. The headless check comes first in both builds, so such a run gets the
 * recorder and starts neither the browser's speech nor the desktop's.
 */
#include "engine/platform/sdl/SdlSpeech.hpp"

#include <optional>

#include "engine/speech/RecordingSpeech.hpp"
#ifdef __EMSCRIPTEN__
#include "engine/platform/sdl/WebSpeech.hpp"
#else
#include "engine/platform/speechd/SpeechDispatcher.hpp"
#endif

namespace engine::sdl {

std::unique_ptr<Speech> createSpeech(const RuntimeConfig& config, bool headless, Scheduler& scheduler) {
    if (headless) {
        std::optional<std::filesystem::path> log;
        // With no speechLog configured, the recorder gets an empty optional rather than an empty
        // path.
        if (!config.speechLog.empty()) log = config.speechLog;
        return std::make_unique<RecordingSpeech>(log);
    }
#ifdef __EMSCRIPTEN__
    return web::createWebSpeech(scheduler);
#else
    return speechd::createSpeechDispatcher(scheduler.poster());
#endif
}

}  // namespace engine::sdl
