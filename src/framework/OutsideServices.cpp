/*
 * Builds the desktop analytics and social services from the launch options, hands the engine plain
 * pointers to them and sets the advertising provider.
 */
#include "framework/OutsideServices.hpp"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/services/Advertising.hpp"
#include "engine/services/Analytics.hpp"
#include "engine/services/Social.hpp"
#include "framework/LaunchOptions.hpp"
#include "framework/utils/Log.hpp"

namespace tavlora {

void installOutsideServices(const LaunchOptions& options, engine::DesktopSocial::Opener browser) {
    // Kept for the whole process: the engine's globals only point at them.
    static std::unique_ptr<engine::DesktopAnalytics> analytics;
    static std::unique_ptr<engine::DesktopSocial> social;

    std::optional<std::filesystem::path> analyticsLog;
    // An empty option means no log, passed on as an absent path.
    if (!options.analyticsLog.empty()) analyticsLog = options.analyticsLog;
    analytics = std::make_unique<engine::DesktopAnalytics>(analyticsLog);
    engine::Analytics::setGlobal(analytics.get());

    std::optional<std::filesystem::path> shareLog;
    if (!options.shareLog.empty()) shareLog = options.shareLog;
    engine::DesktopSocial::Opener opener = std::move(browser);
    // Stands in for a missing browser: it opens nothing and reports the failure through `error`
    // and its result.
    if (!opener)
        opener = [](const std::string&, std::string& error) {
            error = "no browser in a headless run";
            return false;
        };
    social = std::make_unique<engine::DesktopSocial>(opener, shareLog);
    engine::Social::setGlobal(social.get());

    // Only "fake" installs a provider, which makes a new object at each call. Other values clear
    // it, and one that is neither "none" nor empty is logged first.
    if (options.ads == "fake") {
        engine::Advertising::setProvider([] { return std::make_shared<engine::FakeDesktopAdvertising>(); });
    } else {
        if (options.ads != "none" && !options.ads.empty()) Log::warning("Unknown ads mode, using none", options.ads);
        engine::Advertising::setProvider(nullptr);
    }
}

}  // namespace tavlora
