#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"

namespace engine {

// Token for one subscription; pass it back to unsubscribe. A default token is empty.
struct Subscription {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Synchronous dispatcher: listeners run inside dispatch(), in subscription order.
// Subscribing the same (type, key) twice is a no-op and returns the existing token, which is how
// the game's "add the same handler twice" behaves. Listeners may subscribe and unsubscribe while
// an event is being dispatched: a listener removed during dispatch is not called afterwards, one
// added during dispatch is called from the next dispatch on.
class EventDispatcher {
public:
    using Handler = std::function<void(Event&)>;

    Subscription subscribe(const std::string& type, Handler handler, const void* key = nullptr);
    // Subscribes a handler that removes itself after its first call.
    Subscription once(const std::string& type, Handler handler, const void* key = nullptr);
    void unsubscribe(Subscription sub);
    void unsubscribe(const std::string& type, const void* key);
    void unsubscribeAll();

    // Runs every listener of event.type. Returns false when a listener stopped propagation.
    bool dispatch(Event& event);
    bool dispatch(const std::string& type);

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
    void compact();
};

}  // namespace engine
