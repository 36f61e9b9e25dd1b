/*
 * Stands in for an ad SDK: calls are stored in public vectors, and nothing is answered by itself.
 * A test sets the platform flags, lets the code under test call in, checks the vectors and then
 * plays the SDK's part through `notify` or `fail`.
 */
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/services/Advertising.hpp"

namespace engine {

// Test double: an SDK on a chosen platform that records requests; the test sends the
// notifications with `notify`.
class FakeAdvertising : public Advertising {
public:
    bool ios = false, android = true, throwOnShow = false;
    std::vector<std::pair<std::string, std::string>> inits;
    std::vector<std::string> requests;

    bool isIOS() const override { return ios; }
    bool isAndroid() const override { return android; }
    void init(const std::string& id, const std::string& signature) override { inits.emplace_back(id, signature); }
    // With `throwOnShow` set the exception leaves before the request is recorded, so `requests`
    // holds accepted calls only.
    void showInterstitial(const std::string& location) override {
        if (throwOnShow) throw std::runtime_error("no fill");
        requests.push_back(location);
    }

    void notify(const char* type, const std::string& location = "default") {
        Event e(type, location);
        events().dispatch(e);
    }
    // Failures carry an `AdFailure` as event data, where `notify` carries just the location
    // string.
    void fail(const std::string& location, const std::string& error) {
        Event e(FAILED, AdFailure{location, error});
        events().dispatch(e);
    }
};

}  // namespace engine
