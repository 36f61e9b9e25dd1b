/*
 * Keeps listeners in one vector, in subscription order, and runs the matching ones synchronously.
 * Removal only marks an entry; compact() erases marked entries once no dispatch is running, so a
 * handler can subscribe, unsubscribe or dispatch again without shifting the entries being walked.
 */
#include "engine/core/EventDispatcher.hpp"

#include <algorithm>

namespace engine {

EventDispatcher& EventDispatcher::operator=(const EventDispatcher& o) {
    if (this == &o) return *this;
    entries_ = o.entries_;
    nextId_ = o.nextId_;
    // A fresh life token expires those handed out for the replaced listeners. dispatching_ is not
    // copied, as it counts this object's own running dispatches.
    life_ = std::make_shared<const char>();
    return *this;
}

Subscription EventDispatcher::subscribe(const std::string& type, Handler handler, const void* key) {
    return add(type, std::move(handler), key, false);
}

Subscription EventDispatcher::once(const std::string& type, Handler handler, const void* key) {
    return add(type, std::move(handler), key, true);
}

Subscription EventDispatcher::add(const std::string& type, Handler handler, const void* key, bool once) {
    // A keyed repeat leaves the listener already there exactly as it is, one-shot or lasting.
    if (key) {
        for (const auto& e : entries_)
            if (!e.removed && e.key == key && e.type == type) return Subscription{e.id};
    }
    entries_.push_back(Entry{nextId_, type, key, once, std::move(handler)});
    // Gives the same id the entry was stored with, then moves on. Ids start at 1, so an empty
    // token (0) matches no entry.
    return Subscription{nextId_++};
}

void EventDispatcher::unsubscribe(Subscription sub) {
    for (auto& e : entries_)
        if (e.id == sub.id) e.removed = true;
    compact();
}

void EventDispatcher::unsubscribe(const std::string& type, const void* key) {
    for (auto& e : entries_)
        if (e.key == key && e.type == type) e.removed = true;
    compact();
}

void EventDispatcher::unsubscribeAll() {
    for (auto& e : entries_) e.removed = true;
    compact();
}

bool EventDispatcher::dispatch(Event& event) {
    // Only listeners present when the dispatch starts are called.
    const std::uint64_t last = nextId_;
    ++dispatching_;
    // Walks by index because a handler that subscribes may reallocate the vector, which would
    // invalidate iterators and references.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].removed || entries_[i].id >= last || entries_[i].type != event.type) continue;
        // Marked before the call, so a nested dispatch of the same type cannot run it twice and
        // its key is already free inside the handler.
        if (entries_[i].once) entries_[i].removed = true;
        Handler h = entries_[i].handler;  // copy: the listener may unsubscribe itself
        h(event);
        if (event.propagationStopped) break;
    }
    --dispatching_;
    compact();
    return !event.propagationStopped;
}

bool EventDispatcher::dispatch(const std::string& type) {
    Event e(type);
    return dispatch(e);
}

std::size_t EventDispatcher::listenerCount(const std::string& type) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return !e.removed && e.type == type; }));
}

void EventDispatcher::compact() {
    if (dispatching_ > 0) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
                   entries_.end());
}

}  // namespace engine
