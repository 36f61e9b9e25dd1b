#pragma once
#include <functional>
#include <string>

namespace engine {

struct HttpResult {
    int status = 0;            // HTTP status, 0 when no answer came
    std::string error;         // transport error description, empty on success
    std::string description;   // one line describing the outcome, for the console
};

// Fire-and-forget HTTP GET. The callback runs later on the main thread.
class Http {
public:
    virtual ~Http() = default;
    virtual void get(const std::string& url, std::function<void(const HttpResult&)> done) = 0;

    static Http& global();
    static void setGlobal(Http* h);
};

}  // namespace engine
