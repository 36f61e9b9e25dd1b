#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"

namespace engine {

// Token for one subscription; pass it back to unsubscribe. A default token is empty.
struct Subscription {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Synchronous dispatcher: listeners run inside dispatch(), in subscription order, and a listener
// that stops propagation also keeps the later listeners of the same dispatcher from running.
//
// A key names a listener. While a listener of some type and key is subscribed, subscribing that
// type and key again changes nothing and returns the first token: the first handler stays, in its
// place in the order, and the new one is dropped. That is what lets code that may ask twice for
// the same notification ask without bookkeeping: the shell asking to show a screen twice before
// it has loaded still shows it once, a second share while a login is pending still posts once.
// Once the first listener is gone (unsubscribed, or a one-shot listener that has run), the key is
// free again. Without a key (null) every subscription is a listener of its own.
//
// Listeners may subscribe and unsubscribe while an event is being dispatched: a listener removed
// during dispatch is not called afterwards, one added during dispatch is called from the next
// dispatch on.
class EventDispatcher {
public:
    using Handler = std::function<void(Event&)>;

    EventDispatcher() = default;
    // A copy or an assignment gets listeners but never another dispatcher's life token, so
    // tokens handed out before stay tied to the object that handed them out.
    EventDispatcher(const EventDispatcher& o) : entries_(o.entries_), nextId_(o.nextId_) {}
    EventDispatcher& operator=(const EventDispatcher& o);

    Subscription subscribe(const std::string& type, Handler handler, const void* key = nullptr);
    // Subscribes a handler that removes itself after its first call.
    Subscription once(const std::string& type, Handler handler, const void* key = nullptr);
    void unsubscribe(Subscription sub);
    void unsubscribe(const std::string& type, const void* key);
    void unsubscribeAll();

    // Runs every listener of event.type. Returns false when a listener stopped propagation.
    bool dispatch(Event& event);
    bool dispatch(const std::string& type);

    // How many listeners of `type` are subscribed (one-shot listeners that have run are gone).
    std::size_t listenerCount(const std::string& type) const;

    // Expires when this dispatcher is destroyed or assigned a new set of listeners; lets an owner
    // that outlives it (engine::Lifetime) know whether its subscriptions are still there to end.
    std::weak_ptr<const void> lifeToken() const { return life_; }

private:
    struct Entry {
        std::uint64_t id;
        std::string type;
        const void* key;
        bool once;
        Handler handler;
        bool removed = false;
    };
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    int dispatching_ = 0;
    std::shared_ptr<const char> life_ = std::make_shared<const char>();
    Subscription add(const std::string& type, Handler handler, const void* key, bool once);
    void compact();
};

}  // namespace engine
