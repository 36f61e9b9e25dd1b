#pragma once
// Internal to the asset queue: fetches and decodes single items off the main thread and hands
// the results back on the main thread, one turn after they were started at the earliest.
#include <compare>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/AssetItem.hpp"

namespace engine {

class BitmapData;

class AssetLoaderImpl {
public:
    static AssetLoaderImpl& instance();

    // Starts loading one leaf item (not a queue): reads its file and decodes it on a worker.
    void start(const AssetItem::Ptr& item);

    struct Job;

    // For tests: called on the worker with each item's file path before the file is read, so a
    // test can hold one item back and see that delivery keeps start order whatever finishes
    // first. An empty hook (the default) does nothing.
    using WorkHook = std::function<void(const std::string& path)>;
    static void setWorkHook(WorkHook hook);

    // Where the platform keeps some installed assets outside the local file system (the web
    // build leaves the word pictures out of its start-up download): called on the main thread
    // with the asset's path below the asset root ("assets/…") for every file that is not there,
    // it hands the bytes, or none with a reason, to `done` later on the main thread. The items
    // still arrive in start order. Empty (the default): a missing file fails as missing.
    using RemoteDone = std::function<void(std::optional<std::string> bytes, const std::string& error)>;
    using RemoteReader = std::function<void(const std::string& assetPath, RemoteDone done)>;
    static void setRemoteReader(RemoteReader reader);
    // The game's first screens are up: where the platform keeps remote assets for use without a
    // network, it may fetch the ones not asked for yet now, in the background. Without a hook
    // (everything is installed locally), nothing to do.
    static void setRestFetcher(std::function<void()> fetcher);
    static void fetchRestInBackground();

private:
    AssetLoaderImpl() = default;
    // Pictures decoded earlier and still held by someone, by file (and its size and time, so a
    // file written anew is decoded anew): a second queue asking for the same picture (every
    // screen's background, say) shares those pixels instead of decoding and keeping a copy.
    struct PictureKey {
        std::string path;
        std::uintmax_t size = 0;
        std::int64_t written = 0;
        auto operator<=>(const PictureKey&) const = default;
    };
    std::map<PictureKey, std::weak_ptr<BitmapData>> pictures_;
    std::shared_ptr<BitmapData> sharedPicture(const PictureKey& key);
    void schedulePump();
    void pump(std::uint64_t token);
    void deliver(Job& job);

    std::deque<std::shared_ptr<Job>> fifo_;   // in start order, which is the delivery order
    std::uint64_t pumpToken_ = 0;
    bool pumpPosted_ = false;
    bool pumpWaited_ = false;   // the last pump left its turn to the others (see pump())
    std::weak_ptr<void> pumpAlive_;
};

}  // namespace engine
