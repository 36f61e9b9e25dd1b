#pragma once
#include <string>
#include <vector>

#include "engine/assets/AssetItem.hpp"

namespace engine {

// An ordered queue of asset items and nested queues, itself an item (so it can be nested).
// start() fetches every item not yet loaded (failed items are tried again); items load
// asynchronously (reading and decoding run on worker threads) and every notification arrives on
// the main thread, from the scheduler's posted work (Scheduler::global()), never inside start():
//   "complete" on an item when it ends (data: the item);
//   "childComplete" on the queue each time a direct child ends (data: AssetItem::Ptr), also for a
//   failed child, which simply has no content (one warning line names it on the console);
//   "complete" on the queue when every child has ended, right after the last "childComplete" —
//   also when the queue was already complete or is empty (then on the next turn).
// Order: items end in the order they were started, which is append order, depth first through
// nested queues. Under a VirtualClock every item started during one turn ends on the next turn,
// whatever the speed of the workers, so virtual-time runs are reproducible; in real time each turn
// delivers the items that are ready, still in that order.
// Byte counts and progress cover the whole subtree; an item's size is known once it is started.
class AssetQueue : public AssetItem {
public:
    using Ptr = std::shared_ptr<AssetQueue>;
    // An empty name gets an automatic unique one ("queue1", "queue2", …). Items appended with an
    // empty name are named after their URL.
    static Ptr create(std::string name = "");
    ~AssetQueue() override;

    AssetItem::Ptr appendPicture(const std::string& url, const std::string& name, AssetOptions opts = {});
    AssetItem::Ptr appendText(const std::string& url, const std::string& name, AssetOptions opts = {});
    AssetItem::Ptr appendXml(const std::string& url, const std::string& name, AssetOptions opts = {});
    AssetItem::Ptr appendSound(const std::string& url, const std::string& name, AssetOptions opts = {});
    // Any item, e.g. a nested queue. An item already in another queue moves here; appending a
    // queue to itself or to one of its own children is refused with a log line (returns null).
    AssetItem::Ptr append(AssetItem::Ptr item);

    void start();
    int numChildren() const { return static_cast<int>(children_.size()); }
    const std::vector<AssetItem::Ptr>& children() const { return children_; }
    AssetItem::Ptr getChild(const std::string& name) const;     // direct children, by full name

    std::int64_t bytesLoaded() const override;
    std::int64_t bytesTotal() const override;
    double progress() const override;                 // 1 when empty or everything ended
    void unload() override;                           // unloads every child's content

    // Process-wide lookup of any item by its unique name (the newest item of that name when a
    // name is reused). Items leave the registry when they are destroyed.
    static AssetItem::Ptr find(const std::string& name);

private:
    explicit AssetQueue(std::string name);
    friend class AssetLoaderImpl;
    AssetItem::Ptr appendLeaf(AssetKind kind, const std::string& url, const std::string& name, AssetOptions opts);
    void childEnded(const AssetItem::Ptr& child);
    void finish();
    bool allEnded() const;
    // An item has ended: its own "complete", then its queue's notifications, up the tree.
    static void itemEnded(const AssetItem::Ptr& item);
    std::vector<AssetItem::Ptr> children_;
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace engine
