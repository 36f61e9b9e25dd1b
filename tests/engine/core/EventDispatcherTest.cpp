#include "engine/core/EventDispatcher.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <algorithm>

using engine::Event;
using engine::EventDispatcher;

TEST(EventDispatcher, DeliversInSubscriptionOrderAndIgnoresDuplicateKeys) {
    EventDispatcher d;
    std::vector<std::string> calls;
    int key = 0;
    d.subscribe("a", [&](Event&) { calls.push_back("first"); }, &key);
    d.subscribe("a", [&](Event&) { calls.push_back("dup"); }, &key);  // same key: no-op
    d.subscribe("a", [&](Event&) { calls.push_back("second"); });
    d.subscribe("b", [&](Event&) { calls.push_back("other type"); });
    d.dispatch("a");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST(EventDispatcher, ChangesDuringDispatchTakeEffectSafely) {
    EventDispatcher d;
    std::vector<std::string> calls;
    // Declared before the first listener, which captures it by reference and reads it during
    // dispatch, when it has been assigned.
    engine::Subscription second;
    d.subscribe("a", [&](Event&) {
        calls.push_back("first");
        d.unsubscribe(second);                                        // removed before it runs
        d.subscribe("a", [&](Event&) { calls.push_back("late"); });   // only from the next dispatch
    });
    second = d.subscribe("a", [&](Event&) { calls.push_back("second"); });
    d.once("a", [&](Event&) { calls.push_back("once"); });
    d.dispatch("a");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "once"}));
    calls.clear();
    d.dispatch("a");
    // The first listener adds one more "late" on each dispatch. This round hears the one from the
    // round before but not the one it adds itself, hence a count of 1.
    EXPECT_EQ(calls[0], "first");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "late"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "once"), 0);
}

TEST(EventDispatcher, AKeyedOnceWhereALastingListenerHoldsTheKeyChangesNothing) {
    // Asked for a one-shot notification under a key that a lasting listener already holds: the
    // lasting one stays lasting, and the one-shot one is dropped like any keyed repeat.
    EventDispatcher d;
    int key = 0, lasting = 0, oneShot = 0;
    const auto first = d.subscribe("a", [&](Event&) { ++lasting; }, &key);
    const auto repeat = d.once("a", [&](Event&) { ++oneShot; }, &key);
    EXPECT_EQ(repeat.id, first.id);
    for (int i = 0; i < 3; ++i) d.dispatch("a");
    EXPECT_EQ(lasting, 3);
    EXPECT_EQ(oneShot, 0);
    EXPECT_EQ(d.listenerCount("a"), 1u);

    // The other way round: a one-shot listener holding the key stays one-shot.
    const auto once = d.once("b", [&](Event&) { ++oneShot; }, &key);
    EXPECT_EQ(d.subscribe("b", [&](Event&) { ++lasting; }, &key).id, once.id);
    for (int i = 0; i < 3; ++i) d.dispatch("b");
    EXPECT_EQ(oneShot, 1);
    EXPECT_EQ(lasting, 3);
    EXPECT_EQ(d.listenerCount("b"), 0u);
}

TEST(EventDispatcher, CountsTheListenersStillThereForAType) {
    EventDispatcher d;
    EXPECT_EQ(d.listenerCount("a"), 0u);
    const auto s = d.subscribe("a", [](Event&) {});
    d.once("a", [](Event&) {});
    d.subscribe("b", [](Event&) {});
    EXPECT_EQ(d.listenerCount("a"), 2u);
    d.dispatch("a");   // the one-shot listener is gone
    EXPECT_EQ(d.listenerCount("a"), 1u);
    d.unsubscribe(s);
    EXPECT_EQ(d.listenerCount("a"), 0u);
    EXPECT_EQ(d.listenerCount("b"), 1u);
}
