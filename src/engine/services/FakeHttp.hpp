#pragma once
#include <string>
#include <vector>

#include "engine/core/Scheduler.hpp"
#include "engine/services/Http.hpp"

namespace engine {

// Records every request and answers it with `reply` on the next turn of the global scheduler,
// as a real client would answer later on the main thread.
class FakeHttp final : public Http {
public:
    std::vector<std::string> urls;
    HttpResult reply{200, "", "fake 200"};

    void get(const std::string& url, std::function<void(const HttpResult&)> done) override {
        urls.push_back(url);
        if (!done) return;
        Scheduler::global().post([done = std::move(done), r = reply] { done(r); });
    }
};

}  // namespace engine
