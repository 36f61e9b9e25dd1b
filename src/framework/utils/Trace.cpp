/*
 * Writes a finished trace line to the console, and to the HTTP log only while
 * DebugLogHttp::enabled is set.
 */
#include "framework/utils/Trace.hpp"

#include "engine/core/Console.hpp"
#include "framework/utils/DebugLogHttp.hpp"

namespace tavlora {

void traceLine(const std::string& text) {
    engine::console::write(text);
    if (DebugLogHttp::enabled) DebugLogHttp::LogHttp(text);
}

}  // namespace tavlora
