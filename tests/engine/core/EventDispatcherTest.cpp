/*
 * Logs listener calls in a vector to check their order, duplicate keys, and what happens when a
 * listener adds or removes others in the middle of a dispatch.
 */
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
