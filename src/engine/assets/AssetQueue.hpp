#pragma once
#include <string>
#include <vector>

#include "engine/assets/AssetItem.hpp"

namespace engine {

// An ordered queue of asset items and nested queues, itself an item (so it can be nested).
// start() fetches every item not yet loaded; items load asynchronously (decoding may run on a
// worker thread) and every notification arrives on the main thread between frames:
//   "childComplete" on the queue each time a direct child ends (data: AssetItem::Ptr), also for a
//   failed child, which simply has no content;
//   "complete" on the queue when every child has ended — also when the queue was already complete
//   (then on the next turn), and for an empty queue.
// Byte counts and progress cover the whole subtree.
class AssetQueue : public AssetItem {
public:
    using Ptr = std::shared_ptr<AssetQueue>;
    // An empty name gets an automatic unique one ("queue1", "queue2", …).
    static Ptr create(std::string name = "");
    ~AssetQueue() override;

    AssetItem::Ptr appendPicture(const std::string& url, const std::string& name, AssetOptions opts = {});
    AssetItem::Ptr appendText(const std::string& url, const std::string& name, AssetOptions opts = {});
    AssetItem::Ptr appendXml(const std::string& url, const std::string& name, AssetOptions opts = {});
    AssetItem::Ptr appendSound(const std::string& url, const std::string& name, AssetOptions opts = {});
    AssetItem::Ptr append(AssetItem::Ptr item);   // any item, e.g. a nested queue

    void start();
    int numChildren() const { return static_cast<int>(children_.size()); }
    const std::vector<AssetItem::Ptr>& children() const { return children_; }
    AssetItem::Ptr getChild(const std::string& name) const;     // direct children, by full name

    std::int64_t bytesLoaded() const override;
    std::int64_t bytesTotal() const override;
    double progress() const override;                 // 1 when empty or everything ended
    void unload() override;                           // unloads every child's content

    // Process-wide lookup of any item by its unique name.
    static AssetItem::Ptr find(const std::string& name);

private:
    explicit AssetQueue(std::string name);
    std::vector<AssetItem::Ptr> children_;
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace engine
