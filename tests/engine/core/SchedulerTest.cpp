/*
 * Drives a Scheduler by hand on a virtual clock, so due times, turn order and frame deltas are
 * exact and no test has to sleep. Timed calls, posted work and frame listeners append to a log or
 * a local list, which is then compared with the expected order. Nothing runs until advanceFrame is
 * called, so each test controls where one turn ends and the next begins.
 */
#include "engine/core/Scheduler.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using engine::Scheduler;
using engine::TimerId;
using engine::VirtualClock;

namespace {
// The clock is declared before the scheduler because the scheduler is built on it; members are
// destroyed in reverse, so the clock also outlives it.
struct Loop {
    VirtualClock clock;
    Scheduler scheduler{clock};
    std::vector<std::string> log;
    // The clock moves before the turn runs, so a call due exactly at the new time runs in this
    // turn.
    void step(std::int64_t ms) {
        clock.advance(ms);
        scheduler.advanceFrame();
    }
};
}  // namespace

TEST(Scheduler, DelayedCallsRunWhenDueInDueTimeThenSchedulingOrder) {
    Loop l;
    l.scheduler.callLater(30, [&] { l.log.push_back("c30"); });
    l.scheduler.callLater(10, [&] { l.log.push_back("a10"); });
    l.scheduler.callLater(10, [&] { l.log.push_back("b10"); });
    l.scheduler.callLater(-5, [&] { l.log.push_back("neg"); });  // treated as 0
    l.step(9);
    EXPECT_EQ(l.log, (std::vector<std::string>{"neg"}));
    // Now at 10 ms: both calls share a due time, so the order in which they were scheduled
    // decides.
    l.step(1);
    EXPECT_EQ(l.log, (std::vector<std::string>{"neg", "a10", "b10"}));
    l.step(100);  // a late frame still runs what became due
    EXPECT_EQ(l.log.back(), "c30");
    // With no call left the answer is -1, distinct from 0, which means something is due now.
    EXPECT_EQ(l.scheduler.msUntilNextCall(), -1);
}

TEST(Scheduler, ZeroDelayRunsOnTheNextTurnNeverInsideTheSchedulingOne) {
    Loop l;
    int turns = 0;
    std::function<void()> again = [&] {
        l.log.push_back("turn" + std::to_string(turns));
        l.scheduler.callLater(0, again);  // re-scheduling itself must not spin within one turn
    };
    l.scheduler.callLater(0, again);
    EXPECT_TRUE(l.log.empty());
    // The clock stands still, so each re-scheduled call is due at once and only the turn boundary
    // holds it back. The loop variable doubles as the label the callback logs.
    for (turns = 1; turns <= 3; ++turns) l.scheduler.advanceFrame();  // same instant, three turns
    EXPECT_EQ(l.log, (std::vector<std::string>{"turn1", "turn2", "turn3"}));

    // Posted work and frame listeners added during a turn also wait for the next one.
    Loop m;
    m.scheduler.post([&] {
        m.log.push_back("posted");
        m.scheduler.post([&] { m.log.push_back("posted later"); });
        m.scheduler.onFrame([&](double) { m.log.push_back("frame"); });
    });
    m.scheduler.advanceFrame();
    EXPECT_EQ(m.log, (std::vector<std::string>{"posted"}));
    m.scheduler.advanceFrame();
    EXPECT_EQ(m.log, (std::vector<std::string>{"posted", "posted later", "frame"}));
}

TEST(Scheduler, CancelStopsAPendingCallEvenFromAnotherCallInTheSameTurn) {
    Loop l;
    engine::TimerId second = 0;
    // The callback captures second by reference, since its id is assigned only after this call is
    // scheduled.
    auto first = l.scheduler.callLater(5, [&] {
        l.log.push_back("first");
        l.scheduler.cancel(second);
    });
    second = l.scheduler.callLater(5, [&] { l.log.push_back("second"); });
    auto third = l.scheduler.callLater(20, [&] { l.log.push_back("third"); });
    EXPECT_TRUE(l.scheduler.pending(third));
    l.scheduler.cancel(third);
    EXPECT_FALSE(l.scheduler.pending(third));
    // One step to 50 ms makes both 5 ms calls due in the same turn, so the cancel has to reach a
    // call that is already due.
    l.step(50);
    EXPECT_EQ(l.log, (std::vector<std::string>{"first"}));
    EXPECT_FALSE(l.scheduler.pending(first));
    l.scheduler.cancel(first);  // cancelling a finished call is harmless
}

TEST(Scheduler, TurnOrderIsPostedWorkThenDueCallsThenFramesWithClockDeltas) {
    Loop l;
    std::vector<double> deltas;
    // Registered in the reverse of the expected order, so the log shows that the kind of work
    // decides, not the order of registration.
    auto frame = l.scheduler.onFrame([&](double dt) {
        l.log.push_back("frame");
        deltas.push_back(dt);
    });
    l.scheduler.callLater(0, [&] { l.log.push_back("call"); });
    l.scheduler.post([&] { l.log.push_back("post1"); });
    l.scheduler.post([&] { l.log.push_back("post2"); });
    l.step(16);
    l.step(17);
    l.scheduler.removeFrame(frame);
    l.step(16);
    EXPECT_EQ(l.log, (std::vector<std::string>{"post1", "post2", "call", "frame", "frame"}));
    // The first frame reports 0 although the clock moved 16 ms, as there is no earlier frame to
    // measure from; the second reports 17.
    EXPECT_EQ(deltas, (std::vector<double>{0, 17}));
}

TEST(Scheduler, WorkPostedFromOtherThreadsRunsOnTheLoopInPostingOrder) {
    Loop l;
    std::vector<int> seen;
    std::thread worker([&] {
        // Posting only queues the work. The vector is written by the thread that runs the turn, so
        // it needs no lock.
        for (int i = 0; i < 100; ++i) l.scheduler.post([&seen, i] { seen.push_back(i); });
    });
    worker.join();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(l.scheduler.msUntilNextCall(), 0);
    l.scheduler.advanceFrame();
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[i], i);
}

TEST(Scheduler, PosterDropsWorkOnceTheSchedulerIsGone) {
    std::function<bool(std::function<void()>)> post;
    bool ran = false;
    {
        Loop l;
        // The poster is kept outside the block so that it outlives the scheduler; its result then
        // tells whether the work was accepted.
        post = l.scheduler.poster();
        EXPECT_TRUE(post([&] { ran = true; }));
        l.scheduler.advanceFrame();
        EXPECT_TRUE(ran);
    }
    EXPECT_FALSE(post([] {}));
}

TEST(Scheduler, WantsFramesOnlyWhileAListenerWantsThem) {
    Loop l;
    EXPECT_FALSE(l.scheduler.wantsFrames());
    bool busy = true;
    auto quiet = l.scheduler.onFrame([](double) {}, [&] { return busy; });
    EXPECT_TRUE(l.scheduler.wantsFrames());
    busy = false;
    EXPECT_FALSE(l.scheduler.wantsFrames()) << "a listener at rest lets the loop sleep";
    auto plain = l.scheduler.onFrame([](double) {});
    EXPECT_TRUE(l.scheduler.wantsFrames()) << "a listener without a condition always wants frames";
    l.scheduler.removeFrame(plain);
    EXPECT_FALSE(l.scheduler.wantsFrames());
    // A listener that removes itself mid-turn no longer counts, even before the turn tidies up.
    TimerId self = 0;
    // The quiet listener is still registered but at rest, so once this one removes itself nothing
    // wants frames. The id is read when the frame runs, after the assignment.
    self = l.scheduler.onFrame([&](double) {
        l.scheduler.removeFrame(self);
        EXPECT_FALSE(l.scheduler.wantsFrames());
    });
    l.step(16);
    EXPECT_FALSE(l.scheduler.wantsFrames());
    l.scheduler.removeFrame(quiet);
}

TEST(Scheduler, PostedWorkWakesTheLoopFromAnyThreadUntilTheWakeUpIsCleared) {
    Loop l;
    // Atomic because the wake-up is also called for the worker's post. The count reaches 2 before
    // any turn has run.
    std::atomic<int> wakes{0};
    l.scheduler.setWakeUp([&] { ++wakes; });
    l.scheduler.post([&] { l.log.push_back("main"); });
    auto post = l.scheduler.poster();
    std::thread worker([&] { post([&] { l.log.push_back("worker"); }); });
    worker.join();
    EXPECT_EQ(wakes.load(), 2);
    EXPECT_EQ(l.scheduler.msUntilNextCall(), 0) << "posted work is due now";
    l.step(0);
    EXPECT_EQ(l.log, (std::vector<std::string>{"main", "worker"}));
    l.scheduler.setWakeUp({});
    l.scheduler.post([] {});
    EXPECT_EQ(wakes.load(), 2);
}

// Work in a turn sees how much of the turn's time the work before it took: the clock moves
// while posted work runs, the turn's start stays where the turn began.
TEST(Scheduler, TurnStartStaysPutWhileTheTurnsWorkTakesTime) {
    Loop l;
    std::vector<std::int64_t> spent;
    l.scheduler.post([&] { l.clock.advance(12); });  // a slow screen shown
    l.scheduler.post([&] { spent.push_back(l.scheduler.nowMs() - l.scheduler.turnStartedMs()); });
    // The turn starts at 100 and the first job moves the clock to 112, so the second job measures
    // 12.
    l.step(100);
    EXPECT_EQ(l.scheduler.turnStartedMs(), 100);
    l.scheduler.post([&] { spent.push_back(l.scheduler.nowMs() - l.scheduler.turnStartedMs()); });
    // The step goes from 112 to 117, and with no slow work ahead of it the job measures 0.
    l.step(5);
    EXPECT_EQ(spent, (std::vector<std::int64_t>{12, 0}));
    EXPECT_EQ(l.scheduler.turnStartedMs(), 117);
}
