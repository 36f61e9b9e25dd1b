/*
 * Tells the platform from device names in the OS description; the Android test is the negation of
 * the iOS one, so exactly one of them holds.
 */
#include "framework/utils/Device.hpp"

#include "engine/device/DeviceInfo.hpp"

namespace tavlora {

bool Device::is_iOS() {
    const auto& os = engine::DeviceInfo::global().osDescription;
    return os.find("iPhone") != std::string::npos || os.find("iPad") != std::string::npos;
}

bool Device::is_Android() { return !is_iOS(); }

}  // namespace tavlora
