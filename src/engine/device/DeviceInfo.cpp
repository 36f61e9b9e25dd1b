/*
 * Holds a raw pointer to the installed device record and supplies a record's default date and id.
 */
#include "engine/device/DeviceInfo.hpp"

#include <atomic>
#include <ctime>

#include "engine/core/MissingGlobal.hpp"

namespace engine {

namespace {
DeviceInfo* g_device = nullptr;
}

LocalDate DeviceInfo::systemToday() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

std::uint64_t DeviceInfo::newInstanceId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

DeviceInfo& DeviceInfo::global() {
    if (g_device) return *g_device;
    missingGlobal("DeviceInfo::global");
    static DeviceInfo fallback;
    return fallback;
}

DeviceInfo* DeviceInfo::installed() { return g_device; }

void DeviceInfo::setGlobal(DeviceInfo* d) { g_device = d; }

}  // namespace engine
