#pragma once
#include <string>

#include "framework/utils/Log.hpp"

namespace tavlora {

void traceLine(const std::string& text);

// A developer trace: one console line with the values joined by commas; also forwarded to the
// HTTP log sink when that is on.
template <typename... Ts>
void Trace(const Ts&... values) {
    traceLine(logtext::join(values...));
}

}  // namespace tavlora
