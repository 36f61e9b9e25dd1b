#pragma once
#include <string>

namespace tavlora {

// The command-line switches that make the outside services observable. Filled once by the
// `tavlora` executable before the game is built; read by the services.
struct LaunchOptions {
    std::string analyticsLog;   // --analytics-log FILE: one JSON line per page view, event, timing
    std::string shareLog;       // --share-log FILE: what sharing would open
    std::string ads = "none";   // --ads fake|none

    static LaunchOptions& current();
};

}  // namespace tavlora
