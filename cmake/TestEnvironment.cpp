// Linked into every test executable: tests run without a display or a sound device, however
// they are started (ctest, by hand, under a debugger), with the runtime folder every program of
// the game uses. Programs on the desktop platform decode pictures as the SDL runtime would, also
// in tests that build no runtime.
#include <cstdlib>

#include "engine/platform/StartUp.hpp"
#ifdef TAVLORA_TEST_DESKTOP
#include "engine/platform/sdl/SdlImageDecoder.hpp"
#endif

namespace {
struct TestEnvironment {
    TestEnvironment() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::startup::ensureRuntimeDir();
#ifdef TAVLORA_TEST_DESKTOP
        engine::sdl::installPictureDecoder();
#endif
    }
} environment;
}  // namespace
