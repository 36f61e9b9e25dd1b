#include "engine/services/Http.hpp"

#include "engine/core/Scheduler.hpp"

namespace engine {

namespace {
Http* g_http = nullptr;

// Until a platform installs a real client, requests fail politely instead of vanishing.
class NoHttp final : public Http {
public:
    void get(const std::string&, std::function<void(const HttpResult&)> done) override {
        if (!done) return;
        Scheduler::global().post([done = std::move(done)] {
            HttpResult r;
            r.error = "no HTTP client";
            r.description = "HTTP request not sent: no HTTP client";
            done(r);
        });
    }
};
}  // namespace

Http& Http::global() {
    static NoHttp fallback;
    return g_http ? *g_http : fallback;
}

void Http::setGlobal(Http* h) { g_http = h; }

}  // namespace engine
