// Linked into every test executable: tests run without a display or a sound device, however
// they are started (ctest, by hand, under a debugger).
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {
struct TestEnvironment {
    TestEnvironment() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (!std::getenv("XDG_RUNTIME_DIR")) {
            std::string dir = "/tmp/tavlora-test-xdg-" + std::to_string(::getuid());
            ::mkdir(dir.c_str(), 0700);
            setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
        }
    }
} environment;
}  // namespace
