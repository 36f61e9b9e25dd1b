#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/EventDispatcher.hpp"

namespace engine {

struct LocalDate {
    int year = 1970, month = 1, day = 1;
    friend bool operator==(const LocalDate&, const LocalDate&) = default;
};

// What the runtime tells about the device. Filled by the platform at start (or by a test);
// "activate"/"deactivate" are sent on `events` when the app comes to the front or goes away.
struct DeviceInfo {
    std::string language = "en";                 // ISO 639-1 code, lower case ("en", "da")
    std::vector<std::string> preferredLanguages; // most preferred first, e.g. "da-DK", "en-GB"
    std::string osLocale = "en_US";              // e.g. "nl_NL"
    std::string osDescription = "Linux";         // contains "iPhone"/"iPad" on iOS
    bool debuggingRuntime = false;
    // The local calendar date; replaceable so tests can move across days.
    std::function<LocalDate()> today = systemToday;
    EventDispatcher events;
    // Tells one device object from a later one that may reuse its address (a new runtime).
    std::uint64_t instanceId = newInstanceId();

    static LocalDate systemToday();
    static std::uint64_t newInstanceId();
    static DeviceInfo& global();
    static DeviceInfo* installed();   // the global one, or null when none is set
    static void setGlobal(DeviceInfo* d);
};

}  // namespace engine
