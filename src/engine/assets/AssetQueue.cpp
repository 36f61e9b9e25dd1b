/*
 * Builds a tree of loadable items and turns the end of each leaf into notifications that climb
 * towards the root. start() walks the children in append order and hands leaves to
 * AssetLoaderImpl, which later reports each through itemEnded(). That dispatches "complete" on the
 * item and then calls childEnded() on its parent, which finishes once all its children have ended
 * and so reports itself the same way. Queues own their children and children refer back weakly.
 * Handlers run in the middle of this and may append or restart, so state is checked again after
 * each dispatch.
 */
#include "engine/assets/AssetQueue.hpp"

#include <algorithm>

#include "engine/assets/AssetContent.hpp"
#include "engine/assets/AssetLoader.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/Scheduler.hpp"

namespace engine {

namespace {
// A failure counts as an end, so one bad file cannot keep its queue loading.
bool ended(const AssetItem& item) { return item.loaded() || item.failed(); }
}  // namespace

AssetQueue::AssetQueue(std::string name) : AssetItem(AssetKind::Queue, "", std::move(name), {}) {}

AssetQueue::~AssetQueue() = default;

AssetQueue::Ptr AssetQueue::create(std::string name) {
    if (name.empty()) {
        // The counter is process-wide and skips names in use: if "queue1" is already registered,
        // the first unnamed queue becomes "queue2".
        static int counter = 0;
        do name = "queue" + std::to_string(++counter);
        while (assetregistry::find(name));
    } else if (assetregistry::find(name)) {
        console::write("2:[WARNING] Asset queue name already in use, the new queue takes it over: " + name);
    }
    Ptr q(new AssetQueue(std::move(name)));
    assetregistry::add(q);
    return q;
}

AssetItem::Ptr AssetQueue::appendLeaf(AssetKind kind, const std::string& url, const std::string& name,
                                      AssetOptions opts) {
    AssetItem::Ptr item(new AssetItem(kind, url, name.empty() ? url : name, opts));
    assetregistry::add(item);
    return append(item);
}

AssetItem::Ptr AssetQueue::appendPicture(const std::string& url, const std::string& name, AssetOptions opts) {
    return appendLeaf(AssetKind::Picture, url, name, opts);
}
AssetItem::Ptr AssetQueue::appendText(const std::string& url, const std::string& name, AssetOptions opts) {
    return appendLeaf(AssetKind::Text, url, name, opts);
}
AssetItem::Ptr AssetQueue::appendXml(const std::string& url, const std::string& name, AssetOptions opts) {
    return appendLeaf(AssetKind::Xml, url, name, opts);
}
AssetItem::Ptr AssetQueue::appendSound(const std::string& url, const std::string& name, AssetOptions opts) {
    return appendLeaf(AssetKind::Sound, url, name, opts);
}

AssetItem::Ptr AssetQueue::append(AssetItem::Ptr item) {
    if (!item) return nullptr;
    // Climbs from this queue to the root. Meeting the item on the way means it would become its
    // own ancestor, a cycle that would keep the queues alive and make walks like this one endless.
    for (auto q = std::static_pointer_cast<AssetQueue>(shared_from_this()); q; q = q->parent_.lock()) {
        if (q == item) {
            console::write("3:[ERROR] A queue cannot hold itself: " + item->name() + " not added to " + name_);
            return nullptr;
        }
    }
    if (std::find(children_.begin(), children_.end(), item) != children_.end()) return item;
    // An item has one parent, so it leaves the old queue first. The by-value parameter keeps it
    // alive while it is in neither list.
    if (auto old = item->parent_.lock()) {
        auto& siblings = old->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), item), siblings.end());
    }
    item->parent_ = std::static_pointer_cast<AssetQueue>(shared_from_this());
    children_.push_back(item);
    // An item still loading needs no second start: itemEnded() looks up the parent when the load
    // ends, so the new queue hears of it.
    if (ended(*item) || item->state_ == AssetState::Loading) return item;

    // A queue that is loading takes the new item along; a complete one no longer is, and if a
    // queue above it is still loading, that queue would otherwise wait for it for ever.
    AssetQueue* restart = nullptr;
    // Suppose A is loading and holds the completed queue B, and an item is appended to B. B goes
    // back to Ready and is remembered, then A is found loading and B is started, which starts the
    // item. With nothing loading above, B stays Ready until someone starts it.
    for (AssetQueue* q = this; q; q = q->parent_.lock().get()) {
        if (q->state_ == AssetState::Loading) {
            if (restart) restart->start();
            else if (item->kind_ == AssetKind::Queue) std::static_pointer_cast<AssetQueue>(item)->start();
            else AssetLoaderImpl::instance().start(item);
            break;
        }
        if (q->state_ != AssetState::Completed) break;
        q->state_ = AssetState::Ready;
        restart = q;
    }
    return item;
}

void AssetQueue::start() {
    auto self = std::static_pointer_cast<AssetQueue>(shared_from_this());
    // A completed queue keeps that state unless the loop below finds a child to start, such as a
    // failed one being retried.
    const bool wasComplete = state_ == AssetState::Completed;
    if (!wasComplete) state_ = AssetState::Loading;
    const auto children = children_;  // starting may notify, and handlers may append
    for (const auto& c : children) {
        if (c->state_ == AssetState::Completed || c->state_ == AssetState::Loading) continue;
        state_ = AssetState::Loading;
        if (c->kind_ == AssetKind::Queue) std::static_pointer_cast<AssetQueue>(c)->start();
        else AssetLoaderImpl::instance().start(c);
    }
    if (!allEnded()) return;
    // Nothing to wait for: still answer on the next turn, never inside start().
    std::weak_ptr<AssetQueue> weak = self;
    // Starting a complete queue again repeats only its own "complete". It bypasses itemEnded(), so
    // the parent gets no second "childComplete".
    if (wasComplete && state_ == AssetState::Completed) {
        Scheduler::global().post([weak] {
            auto q = weak.lock();
            if (!q || q->state_ != AssetState::Completed) return;
            Event e(events::COMPLETE, AssetItem::Ptr(q));
            q->events_.dispatch(e);
        });
    } else {
        Scheduler::global().post([weak] {
            auto q = weak.lock();
            // Checked again because an append or unload may come before the posted call. Two
            // start() calls on an empty queue post twice, but the first finish() leaves the state
            // Completed and the second does nothing.
            if (q && q->state_ == AssetState::Loading && q->allEnded()) q->finish();
        });
    }
}

bool AssetQueue::allEnded() const {
    return std::all_of(children_.begin(), children_.end(), [](const AssetItem::Ptr& c) { return ended(*c); });
}

void AssetQueue::childEnded(const AssetItem::Ptr& child) {
    auto self = shared_from_this();  // a handler may drop the last other reference
    Event e(events::CHILD_COMPLETE, child);
    events_.dispatch(e);
    // Tested after the dispatch: if the handler for the last child appends a fresh item, append()
    // starts it at once and the queue's "complete" waits for that one too.
    if (state_ == AssetState::Loading && allEnded()) finish();
}

void AssetQueue::finish() {
    // Set before notifying, so a handler that appends or calls start() already sees a completed
    // queue.
    state_ = AssetState::Completed;
    itemEnded(shared_from_this());
}

void AssetQueue::itemEnded(const AssetItem::Ptr& item) {
    Event e(events::COMPLETE, item);
    item->events_.dispatch(e);
    // Read after the dispatch, so if a handler moved the item, its new queue is the one told.
    auto parent = item->parent_.lock();
    if (parent && std::find(parent->children_.begin(), parent->children_.end(), item) != parent->children_.end())
        parent->childEnded(item);
}

AssetItem::Ptr AssetQueue::getChild(const std::string& name) const {
    for (const auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

std::int64_t AssetQueue::bytesLoaded() const {
    std::int64_t sum = 0;
    for (const auto& c : children_) sum += c->bytesLoaded();
    return sum;
}

std::int64_t AssetQueue::bytesTotal() const {
    std::int64_t sum = 0;
    for (const auto& c : children_) sum += c->bytesTotal();
    return sum;
}

double AssetQueue::progress() const {
    if (children_.empty() || allEnded()) return 1;
    const std::int64_t total = bytesTotal();
    // Capped so that 1 is reported only when everything has ended: 1000 of 1000 known bytes with a
    // child still pending gives 0.99. While no sizes are known, the share of ended children is
    // used, 1 of 4 giving 0.25.
    if (total > 0) return std::min(0.99, static_cast<double>(bytesLoaded()) / static_cast<double>(total));
    const auto done = std::count_if(children_.begin(), children_.end(), [](const auto& c) { return ended(*c); });
    return static_cast<double>(done) / static_cast<double>(children_.size());
}

void AssetQueue::unload() {
    for (const auto& c : children_) c->unload();
    ++generation_;
    // Ready also silences a completion already posted by start(), which acts only on Loading or
    // Completed.
    state_ = AssetState::Ready;
}

AssetItem::Ptr AssetQueue::find(const std::string& name) { return assetregistry::find(name); }

}  // namespace engine
