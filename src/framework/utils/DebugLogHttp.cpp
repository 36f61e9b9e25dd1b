/*
 * Sends a log message to a server as the path of an HTTP GET and writes the outcome to the
 * console. LogHttp does nothing until enabled is set; urlFor and percentEncode build the address.
 */
#include "framework/utils/DebugLogHttp.hpp"

#include "engine/core/Console.hpp"
#include "engine/services/Http.hpp"

#ifndef TAVLORA_DEBUG_LOG_HOST
// Applies when the build does not define the host itself.
#define TAVLORA_DEBUG_LOG_HOST "127.0.0.1:8765"
#endif

namespace tavlora {

std::string DebugLogHttp::ip = TAVLORA_DEBUG_LOG_HOST;
bool DebugLogHttp::enabled = false;

std::string DebugLogHttp::percentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, because a negative char would make c >> 4 index outside the digit table. Each byte
    // is encoded by itself: a space (32) becomes "%20", and a two-byte UTF-8 letter becomes two
    // groups.
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string DebugLogHttp::urlFor(const std::string& msg) { return "http://" + ip + "/" + percentEncode(msg); }

void DebugLogHttp::LogHttp(const std::string& msg) {
    if (!enabled) return;
    // The answer is only reported; failures never reach the caller.
    engine::Http::global().get(urlFor(msg), [](const engine::HttpResult& r) {
        // Reports the first that is available: the description, the error text, then the bare
        // status.
        engine::console::write(r.description.empty() ? (r.error.empty() ? "HTTP status " + std::to_string(r.status) : r.error)
                                                     : r.description);
    });
}

}  // namespace tavlora
