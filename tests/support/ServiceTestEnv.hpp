/*
 * Points the process-wide storage, device and console hooks at members of one object, so service
 * code under test runs on private state. The destructor sets the hooks to null instead of
 * restoring earlier ones, so two of these must not overlap.
 */
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.hpp"
#include "engine/core/Console.hpp"
#include "engine/device/DeviceInfo.hpp"
#include "engine/storage/Storage.hpp"

// Private folder, asset root, device and console of one test, installed as the globals.
struct ServiceTestEnv {
    std::filesystem::path dir;
    std::unique_ptr<engine::Storage> storage;
    engine::DeviceInfo device;
    std::vector<std::string> console;

    explicit ServiceTestEnv(const std::filesystem::path& assetRoot = TAVLORA_FIXTURES_DIR "/framework/lang") {
        dir = testsupport::freshDir("services");
        storage = std::make_unique<engine::Storage>(dir, assetRoot);
        engine::Storage::setGlobal(storage.get());
        engine::DeviceInfo::setGlobal(&device);
        // The sink captures `this`, so the object must stay at one address until the destructor
        // detaches it.
        engine::console::setSink([this](const std::string& line) { console.push_back(line); });
    }
    ~ServiceTestEnv() {
        engine::console::setSink(nullptr);
        engine::DeviceInfo::setGlobal(nullptr);
        engine::Storage::setGlobal(nullptr);
        std::filesystem::remove_all(dir);
    }
    // Matches a whole captured line exactly; a substring does not count.
    bool logged(const std::string& line) const {
        for (const auto& l : console)
            if (l == line) return true;
        return false;
    }
};
