#include "engine/device/DeviceInfo.hpp"

#include <atomic>
#include <ctime>

namespace engine {

namespace {
DeviceInfo* g_device = nullptr;
}

LocalDate DeviceInfo::systemToday() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

std::uint64_t DeviceInfo::newInstanceId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

DeviceInfo& DeviceInfo::global() {
    static DeviceInfo fallback;
    return g_device ? *g_device : fallback;
}

void DeviceInfo::setGlobal(DeviceInfo* d) { g_device = d; }

}  // namespace engine
