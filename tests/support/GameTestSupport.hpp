/*
 * Each class swaps a process-wide hook in its constructor and lets go of it in its destructor, so
 * code that asks for the global storage or writes to the console reaches the test's object for
 * that object's lifetime.
 */
#pragma once
// Shared by the game's test programs: a private storage folder of its own and the console
// captured line by line.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.hpp"
#include "engine/core/Console.hpp"
#include "engine/storage/Storage.hpp"

namespace tavlora::testing {

class TempStorage {
public:
    explicit TempStorage(std::filesystem::path assetRoot = TAVLORA_SOURCE_DIR) {
        storage_ = std::make_unique<engine::Storage>(dir_.path / "data", std::move(assetRoot));
        engine::Storage::setGlobal(storage_.get());
    }
    // Clears the global instead of restoring an earlier one, so two of these must not overlap.
    ~TempStorage() { engine::Storage::setGlobal(nullptr); }
    engine::Storage& storage() { return *storage_; }
    std::string read(const std::string& name) const { return storage_->readPrivate(name).value_or("<missing>"); }
    bool exists(const std::string& name) const { return storage_->existsPrivate(name); }
    void write(const std::string& name, const std::string& text) { storage_->writePrivate(name, text); }

private:
    // Declared before `storage_`, so the folder is there first and outlives the storage using it.
    testsupport::TempDir dir_{"game-test"};
    std::unique_ptr<engine::Storage> storage_;
};

class ConsoleCapture {
public:
    ConsoleCapture() {
        // The sink keeps `this`, so the object must not move; lines are not passed on to the old
        // sink.
        old_ = engine::console::setSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~ConsoleCapture() { engine::console::setSink(std::move(old_)); }
    bool contains(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    engine::console::Sink old_;
};

}  // namespace tavlora::testing
