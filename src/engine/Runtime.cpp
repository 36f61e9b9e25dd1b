#include "engine/Runtime.hpp"

#include <cstdlib>

#include "engine/core/MissingGlobal.hpp"

namespace engine {

namespace {
Runtime* g_running = nullptr;
}

Runtime* Runtime::running() { return g_running; }

Runtime& Runtime::current() {
    if (!g_running) {
        missingGlobal("Runtime::current");
        std::abort();   // no runtime to fall back to, in any build
    }
    return *g_running;
}

void Runtime::setRunning(Runtime* rt) { g_running = rt; }

}  // namespace engine
