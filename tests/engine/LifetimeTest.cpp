#include "engine/Lifetime.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using engine::Event;
using engine::EventDispatcher;
using engine::Lifetime;

namespace {
// A scheduler and tweener published as the globals, as the runtime does.
struct Loop {
    engine::VirtualClock clock;
    engine::Scheduler scheduler{clock};
    engine::Tweener tweener{scheduler};
    Loop() {
        engine::Scheduler::setGlobal(&scheduler);
        engine::Tweener::setGlobal(&tweener);
    }
    ~Loop() {
        engine::Tweener::setGlobal(nullptr);
        engine::Scheduler::setGlobal(nullptr);
    }
    void step(std::int64_t ms) {
        clock.advance(ms);
        scheduler.advanceFrame();
    }
};
}  // namespace

TEST(Lifetime, NothingStartedThroughItRunsAfterResetOrDestruction) {
    Loop loop;
    EventDispatcher bus;
    auto node = std::make_shared<engine::Node>();
    std::vector<std::string> calls;
    bool completed = false;
    {
        Lifetime life;
        life.subscribe(bus, "e", [&](Event&) { calls.push_back("listener"); });
        life.once(bus, "e", [&](Event&) { calls.push_back("once"); });
        life.callLater(10, [&] { calls.push_back("timer"); });
        life.onFrame([&](double) { calls.push_back("frame"); });
        life.tween(node, 1.0, {.x = 100}, {.onComplete = [&] { completed = true; }});
        auto guarded = life.guard([&](int v) { calls.push_back("guarded " + std::to_string(v)); });
        guarded(1);
        bus.dispatch("e");
        bus.dispatch("e");
        EXPECT_EQ(calls, (std::vector<std::string>{"guarded 1", "listener", "once", "listener"}));
        calls.clear();

        life.reset();
        // Ended, not merely silenced: the dispatcher holds none of its listeners any more.
        EXPECT_EQ(bus.listenerCount("e"), 0u);
        guarded(2);
        bus.dispatch("e");
        loop.step(2000);
        EXPECT_TRUE(calls.empty());
        EXPECT_FALSE(loop.tweener.isTweening(node.get()));
        EXPECT_EQ(node->x(), 0);

        // Usable again after a reset, then ended by its destruction.
        life.subscribe(bus, "e", [&](Event&) { calls.push_back("again"); });
        life.callLater(10, [&] { calls.push_back("timer again"); });
        bus.dispatch("e");
    }
    EXPECT_EQ(bus.listenerCount("e"), 0u);
    bus.dispatch("e");
    loop.step(2000);
    EXPECT_EQ(calls, (std::vector<std::string>{"again"}));
    EXPECT_FALSE(completed);
}

TEST(Lifetime, OutlivingTheDispatcherSchedulerAndTweenerIsHarmless) {
    Lifetime life;
    auto node = std::make_shared<engine::Node>();
    {
        Loop loop;
        auto bus = std::make_unique<EventDispatcher>();
        life.subscribe(*bus, "e", [](Event&) {});
        life.callLater(10, [] {});
        life.onFrame([](double) {});
        life.tween(node, 1.0, {.alpha = 0});
        bus.reset();
    }
    life.reset();   // under ASan: nothing gone is touched
    SUCCEED();
}

TEST(Lifetime, ADispatcherGivenNewListenersEndsTheOldTokens) {
    // The shell replaces its bus wholesale between games in tests: an owner from before must not
    // unsubscribe a listener that the new bus handed out under the same id.
    EventDispatcher bus;
    Lifetime old;
    old.subscribe(bus, "e", [](Event&) {});
    bus = EventDispatcher();
    int calls = 0;
    bus.subscribe("e", [&](Event&) { ++calls; });
    old.reset();
    bus.dispatch("e");
    EXPECT_EQ(calls, 1);
}

TEST(Lifetime, ExplicitEndsAndFinishedThingsAreForgotten) {
    Loop loop;
    EventDispatcher bus;
    Lifetime life;
    int listener = 0, timer = 0;
    auto sub = life.subscribe(bus, "e", [&](Event&) { ++listener; });
    auto id = life.callLater(10, [&] { ++timer; });
    life.unsubscribe(bus, sub);
    life.cancel(id);
    bus.dispatch("e");
    loop.step(20);
    EXPECT_EQ(listener, 0);
    EXPECT_EQ(timer, 0);
}

TEST(Lifetime, AKeyedRepeatIsANoOpAndEndingItLeavesTheFirstOwnersListener) {
    EventDispatcher bus;
    const char key = 0;
    int first = 0, second = 0;
    Lifetime a;
    a.once(bus, "loaded", [&](Event&) { ++first; }, &key);
    a.once(bus, "loaded", [&](Event&) { ++first; }, &key);   // asked twice: one listener
    {
        Lifetime b;
        b.once(bus, "loaded", [&](Event&) { ++second; }, &key);   // held by a already
    }
    bus.dispatch("loaded");
    bus.dispatch("loaded");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    // Once the first has run, the key is free again; reset ends the new one.
    a.subscribe(bus, "loaded", [&](Event&) { ++first; }, &key);
    a.reset();
    bus.dispatch("loaded");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(bus.listenerCount("loaded"), 0u);
}

TEST(Lifetime, AKeyedOnceWhereALastingListenerHoldsTheKeyLeavesThatListenerLasting) {
    EventDispatcher bus;
    const char key = 0;
    int lasting = 0, oneShot = 0;
    Lifetime a, b;
    a.subscribe(bus, "tick", [&](Event&) { ++lasting; }, &key);
    b.once(bus, "tick", [&](Event&) { ++oneShot; }, &key);
    a.once(bus, "tick", [&](Event&) { ++oneShot; }, &key);
    for (int i = 0; i < 3; ++i) bus.dispatch("tick");
    EXPECT_EQ(lasting, 3);
    EXPECT_EQ(oneShot, 0);
    // b holds nothing there: ending it leaves a's listener.
    b.reset();
    bus.dispatch("tick");
    EXPECT_EQ(lasting, 4);
    a.reset();
    EXPECT_EQ(bus.listenerCount("tick"), 0u);
}
