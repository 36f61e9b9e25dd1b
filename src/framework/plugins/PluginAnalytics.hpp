#pragma once
#include <memory>
#include <optional>
#include <string>

#include "framework/Plugin.hpp"

namespace engine { class AnalyticsTracker; class EventDispatcher; }
namespace pugi { class xml_node; }

namespace tavlora {

// Page views, events and timings for the platform's analytics extension. There is no tracker
// before "configLoaded" (nor ever on a device without the extension); reports made without one
// are dropped silently.
class PluginAnalytics : public Plugin {
public:
    explicit PluginAnalytics(SimpleGame& game);

    static std::shared_ptr<engine::AnalyticsTracker> tracker;

    static void attach(engine::EventDispatcher& bus);
    static void init();
    // "analyticsid" when set, else the id of the platform (everything that is not iOS is Android).
    static std::string ReadId();
    static std::string ReadId(const pugi::xml_node& configRoot, bool ios);
    static bool canTrack() { return tracker != nullptr; }

    static void pageview(const std::string& name);
    // A value that is neither empty nor zero is attached: as the numeric value when it is a
    // whole number, otherwise as the label.
    static void event(const std::string& cat, const std::string& action,
                      const std::optional<std::string>& value = std::nullopt);
    static void timing(const std::string& cat, const std::string& name, double timeelapsed);
};

}  // namespace tavlora
