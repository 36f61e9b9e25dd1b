#pragma once
// A device description installed as the global one for the life of a test (word database, sharing
// and calendar code ask it), then the previous one restored. Header-only so every test folder can
// use it.
#include "engine/device/DeviceInfo.hpp"

namespace testsupport {

struct ScopedDevice {
    engine::DeviceInfo device;
    engine::DeviceInfo* previous;
    ScopedDevice() : previous(engine::DeviceInfo::installed()) { engine::DeviceInfo::setGlobal(&device); }
    ~ScopedDevice() { engine::DeviceInfo::setGlobal(previous); }
    ScopedDevice(const ScopedDevice&) = delete;
    ScopedDevice& operator=(const ScopedDevice&) = delete;
};

}  // namespace testsupport
