/*
 * Checks how tweens move, end and are cancelled, on a clock that moves only when a test says so,
 * which makes the expected values exact. Each test builds its own Loop, starts tweens on a node
 * and calls run, which advances the clock and then the scheduler's frame; in that frame the
 * tweener writes the node's values. What must happen without a frame, such as a kill or the start
 * value of `from`, is checked before the next run.
 */
#include "engine/anim/Tweener.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Ease;
using engine::Node;
using engine::TweenOptions;
using engine::TweenProps;

namespace {
// Each member is built on the one above it, so the order of declaration matters: the clock is made
// first and destroyed last.
struct Loop {
    engine::VirtualClock clock;
    engine::Scheduler scheduler{clock};
    engine::Tweener tweener{scheduler};
    // Frames of the given length until `ms` have passed.
    void run(std::int64_t ms, std::int64_t frame = 16) {
        for (std::int64_t t = 0; t < ms; t += frame) {
            // The last frame is cut to what is left, so run(100) makes six frames of 16 ms and one
            // of 4. The clock moves first, or the frame would still see the old time.
            clock.advance(std::min(frame, ms - t));
            scheduler.advanceFrame();
        }
    }
};
}  // namespace

TEST(Tweener, MovesAlongTheEaseByClockTimeAndCompletesOnceAtTheTarget) {
    Loop l;
    auto node = std::make_shared<Node>();
    node->setX(100);
    int completions = 0;
    TweenOptions opts;
    opts.ease = Ease::Linear;
    opts.onComplete = [&] { ++completions; };
    l.tweener.to(node, 1.0, TweenProps{.x = 200, .alpha = 0}, opts);
    EXPECT_TRUE(l.tweener.isTweening(node.get()));
    l.run(250, 50);
    // A quarter of the second has passed: 100 + 0.25 * (200 - 100) = 125, and alpha has gone from
    // 1 to 0.75.
    EXPECT_DOUBLE_EQ(node->x(), 125);
    EXPECT_DOUBLE_EQ(node->alpha(), 0.75);
    l.run(500, 500);  // one long frame skips ahead instead of slowing down
    EXPECT_DOUBLE_EQ(node->x(), 175);
    // Runs 750 ms past the end: the values must stay on the target and the callback must not run
    // again.
    l.run(1000);
    EXPECT_DOUBLE_EQ(node->x(), 200);
    EXPECT_DOUBLE_EQ(node->alpha(), 0);
    EXPECT_DOUBLE_EQ(node->y(), 0);  // untouched
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(l.tweener.isTweening(node.get()));
}

TEST(Tweener, DefaultEaseIsASmoothEaseOut) {
    Loop l;
    auto node = std::make_shared<Node>();
    l.tweener.to(node, 1.0, TweenProps{.x = 100});
    l.run(500, 500);
    EXPECT_GT(node->x(), 50);   // ahead of linear halfway
    EXPECT_LT(node->x(), 100);
    for (Ease e : {Ease::Linear, Ease::QuadOut, Ease::CubicOut, Ease::QuadIn, Ease::QuadInOut, Ease::BackOut,
                   Ease::ElasticOut}) {
        EXPECT_DOUBLE_EQ(engine::applyEase(e, 0), 0);
        EXPECT_DOUBLE_EQ(engine::applyEase(e, 1), 1);
    }
}

TEST(Tweener, YoyoRepeatsPlayBackToTheStartAndCompleteAfterTheLastRepeat) {
    struct Case {
        int repeat;
        bool yoyo;
        double endScale;
    };
    // `repeat` counts the plays after the first. With yoyo, one repeat goes there and back to 1.0,
    // and two end at 0.8 again; without yoyo the second play starts over from 1.0 and ends at 0.8.
    for (Case c : {Case{1, true, 1.0}, Case{2, true, 0.8}, Case{1, false, 0.8}}) {
        SCOPED_TRACE(testing::Message() << "repeat " << c.repeat << " yoyo " << c.yoyo);
        Loop l;
        auto node = std::make_shared<Node>();
        std::vector<double> atCompletion;
        TweenOptions opts;
        // A curved ease tells a way back retraced in time (the ease at 0.75 on the way back)
        // from one mirrored in value (one less the ease at 0.25).
        opts.ease = Ease::QuadIn;
        opts.repeat = c.repeat;
        opts.yoyo = c.yoyo;
        opts.onComplete = [&] { atCompletion.push_back(node->scaleX()); };
        l.tweener.to(node, 0.1, TweenProps{.scaleX = 0.8, .scaleY = 0.8}, opts);
        l.run(125, 25);  // a quarter into the second play
        // At 125 ms the second play is at 0.25. The way back uses the ease at 0.75, giving 0.8875
        // (a mirror in value would give 0.8125); a plain repeat gives 0.9875.
        EXPECT_NEAR(node->scaleX(), c.yoyo ? 1 - 0.2 * 0.75 * 0.75 : 1 - 0.2 * 0.25 * 0.25, 1e-9);
        EXPECT_TRUE(atCompletion.empty());
        l.run(1000);
        EXPECT_EQ(atCompletion, (std::vector<double>{c.endScale}));
        EXPECT_DOUBLE_EQ(node->scaleY(), c.endScale);
    }
}

TEST(Tweener, EndlessRepeatKeepsGoingUntilKilledAndDelayHoldsTheStart) {
    Loop l;
    auto node = std::make_shared<Node>();
    int completions = 0;
    TweenOptions opts;
    opts.ease = Ease::Linear;
    opts.repeat = -1;
    opts.yoyo = true;
    opts.delaySec = 0.5;
    opts.onComplete = [&] { ++completions; };
    l.tweener.to(node, 0.2, TweenProps{.y = 10}, opts);
    node->setY(4);  // a delayed tween starts from where the node is when the delay ends
    l.run(500, 50);
    EXPECT_DOUBLE_EQ(node->y(), 4);
    EXPECT_TRUE(l.tweener.isTweening(node.get()));
    l.run(10000, 50);
    EXPECT_TRUE(l.tweener.isTweening(node.get()));
    EXPECT_EQ(completions, 0);
    EXPECT_DOUBLE_EQ(node->y(), 4);  // 10 s after the delay: 50 whole plays, back at the start
    l.run(100, 100);
    // Halfway through a forward play again: 4 + 0.5 * (10 - 4) = 7. The kill below must leave the
    // node there.
    EXPECT_DOUBLE_EQ(node->y(), 7);

    l.tweener.killTweensOf(node.get());
    l.run(1000);
    EXPECT_DOUBLE_EQ(node->y(), 7);
    EXPECT_FALSE(l.tweener.isTweening(node.get()));
    EXPECT_EQ(completions, 0);
}

TEST(Tweener, KillWithCompleteJumpsToTheEndAndRunsCallbacksThatMayChainTweens) {
    Loop l;
    auto node = std::make_shared<Node>();
    std::vector<std::string> log;
    TweenOptions opts;
    opts.onComplete = [&] {
        log.push_back("done at " + std::to_string(static_cast<int>(node->x())));
        l.tweener.to(node, 1.0, TweenProps{.x = 0});  // chained: survives the kill that caused it
    };
    l.tweener.to(node, 1.0, TweenProps{.x = 50}, opts);
    // The node is put on 50 before the callback runs, and both happen inside this call. The tween
    // that the callback adds to the same node must not be swept away by the kill still in
    // progress.
    l.tweener.killTweensOf(node.get(), true);
    EXPECT_EQ(log, (std::vector<std::string>{"done at 50"}));
    EXPECT_TRUE(l.tweener.isTweening(node.get()));
    l.run(2000);
    EXPECT_DOUBLE_EQ(node->x(), 0);
}

TEST(Tweener, FromShowsTheStartAtOnceAndEndsWhereTheNodeWas) {
    Loop l;
    auto node = std::make_shared<Node>();
    node->setAlpha(0.5);
    TweenOptions opts;
    opts.delaySec = 1;
    l.tweener.from(node, 0.5, TweenProps{.alpha = 0}, opts);
    EXPECT_DOUBLE_EQ(node->alpha(), 0);
    l.run(900);
    EXPECT_DOUBLE_EQ(node->alpha(), 0);
    // Brings the total to 1900 ms, past the 1000 ms delay and the 500 ms tween.
    l.run(1000);
    EXPECT_DOUBLE_EQ(node->alpha(), 0.5);
}

TEST(Tweener, ANodeThatGoesAwayEndsItsTweensSilently) {
    Loop l;
    auto node = std::make_shared<Node>();
    // Kept as an identity to ask about after the node is gone; it must not be dereferenced then.
    const Node* raw = node.get();
    bool completed = false;
    TweenOptions opts;
    opts.onComplete = [&] { completed = true; };
    auto id = l.tweener.to(node, 0.5, TweenProps{.x = 10}, opts);
    l.run(100);
    node.reset();
    EXPECT_FALSE(l.tweener.isTweening(raw));
    l.run(1000);
    EXPECT_FALSE(completed);
    l.tweener.kill(id);  // harmless after the fact

    auto other = std::make_shared<Node>();
    auto killed = l.tweener.to(other, 0.5, TweenProps{.x = 10}, opts);
    l.tweener.kill(killed);
    l.run(1000);
    EXPECT_DOUBLE_EQ(other->x(), 0);
    EXPECT_FALSE(completed);
}

TEST(Tweener, KeepsTheLoopAwakeWhileATweenRunsOrWaitsOutItsDelayAndLetsItSleepAfter) {
    Loop l;
    EXPECT_FALSE(l.tweener.running());
    EXPECT_FALSE(l.scheduler.wantsFrames()) << "no tween: the loop may sleep";
    auto node = std::make_shared<Node>();
    TweenOptions delayed;
    delayed.delaySec = 0.1;
    l.tweener.to(node, 0.2, TweenProps{.x = 100}, delayed);
    EXPECT_TRUE(l.scheduler.wantsFrames());
    l.run(90);
    EXPECT_TRUE(l.scheduler.wantsFrames()) << "waiting out the delay";
    // Makes 340 ms in all, past the 100 ms delay plus the 200 ms tween.
    l.run(250);
    EXPECT_DOUBLE_EQ(node->x(), 100);
    EXPECT_FALSE(l.tweener.running());
    EXPECT_FALSE(l.scheduler.wantsFrames());
    TweenOptions forever;
    forever.repeat = -1;
    auto endless = l.tweener.to(node, 0.2, TweenProps{.x = 0}, forever);
    l.run(1000);
    EXPECT_TRUE(l.scheduler.wantsFrames());
    // The kill must show in wantsFrames at once, with no frame in between.
    l.tweener.kill(endless);
    EXPECT_FALSE(l.scheduler.wantsFrames());
}
