#pragma once
#include <string>

namespace tavlora {

// Optional sink that forwards log lines to a log server with an HTTP GET, without waiting for it.
// Off unless switched on; the server address is a build setting (TAVLORA_DEBUG_LOG_HOST).
class DebugLogHttp {
public:
    static std::string ip;     // "host:port"
    static bool enabled;

    static void LogHttp(const std::string& msg);
    // The request address for a message: the message is percent-encoded, so it stays one path
    // segment whatever it holds.
    static std::string urlFor(const std::string& msg);
    static std::string percentEncode(const std::string& text);
};

}  // namespace tavlora
