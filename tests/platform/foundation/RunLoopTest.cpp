/*
 * Tests the main run loop: posted tasks, timers, delayed calls, idle tasks, activity counting and
 * wake-ups from other threads. Time is virtual, so advance moves the clock and fires what falls
 * due, while runOnce performs a single turn. Background work is tracked as activity, which keeps
 * runUntilIdle waiting until results have been posted back. The loop and its clock come from the
 * VirtualTime fixture and are shared state, so tests that leave work pending drop it with reset.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "tests/support/VirtualTime.h"

namespace {

using RunLoopTest = VirtualTime;

TEST_F(RunLoopTest, TimersAndDelayedCallsFireInDueOrderWhileAdvancing) {
    std::vector<std::string> fired;
    // The returned block copies the name, because the parameter is gone by the time the timer
    // fires.
    auto record = [&](std::string name) {
        return [&fired, name](Timer&) { fired.push_back(name); };
    };
    Timer::scheduled(3.0, false, record("three"));
    Timer::scheduled(1.0, false, record("one"));
    loop().performAfterDelay(2.0, [&] { fired.push_back("delayed two"); });
    Timer::scheduled(1.0, false, record("one again"));

    advance(2.5);
    // Two timers are due at 1.0 and fire in the order they were scheduled. The one due at 3.0
    // waits for the next advance, which lands exactly on it: a due time equal to the clock counts
    // as reached.
    EXPECT_EQ(fired, (std::vector<std::string>{"one", "one again", "delayed two"}));
    EXPECT_DOUBLE_EQ(loop().now(), 2.5);
    advance(0.5);
    EXPECT_EQ(fired.back(), "three");
}

// The clock steps from one due time to the next and does not jump to the end, so a block reading
// now() sees 1.5, 3.0, 4.5 and 6.0.
TEST_F(RunLoopTest, ClockStandsAtEachDueTimeWhenItsTimerFires) {
    std::vector<double> seen;
    Timer::scheduled(1.5, true, [&](Timer&) { seen.push_back(loop().now()); });
    advance(6.0);
    EXPECT_EQ(seen, (std::vector<double>{1.5, 3.0, 4.5, 6.0}));
}

// Once target is reset, the timer's block is the only owner. Invalidating must release the block
// at once, even though the test still holds the timer itself.
TEST_F(RunLoopTest, InvalidateStopsATimerAndReleasesWhatItKeptAlive) {
    auto target = std::make_shared<int>(7);
    std::weak_ptr<int> watch = target;
    int count = 0;
    auto timer = Timer::scheduled(1.0, true, [&count, target](Timer&) { ++count; });
    target.reset();
    advance(2.0);
    EXPECT_EQ(count, 2);
    timer->invalidate();
    EXPECT_FALSE(timer->isValid());
    EXPECT_TRUE(watch.expired());
    advance(5.0);
    EXPECT_EQ(count, 2);
}

TEST_F(RunLoopTest, TimerMayInvalidateItselfWhileFiring) {
    int count = 0;
    // The timer invalidates itself in its third call, while its own block is running; the
    // remaining seven seconds bring no further call.
    Timer::scheduled(1.0, true, [&](Timer& t) {
        if (++count == 3) t.invalidate();
    });
    advance(10.0);
    EXPECT_EQ(count, 3);
}

TEST_F(RunLoopTest, OneShotTimerIsInvalidOnceFired) {
    auto timer = Timer::scheduled(1.0, false, [](Timer&) {});
    EXPECT_TRUE(timer->isValid());
    advance(1.0);
    EXPECT_FALSE(timer->isValid());
}

TEST_F(RunLoopTest, ZeroOrNegativeIntervalFiresOnTheNextTurnNotAtOnce) {
    // A negative interval is treated like zero: due immediately, but delivered by the loop and not
    // from within scheduled().
    for (double interval : {0.0, -5.0}) {
        int count = 0;
        Timer::scheduled(interval, false, [&](Timer&) { ++count; });
        EXPECT_EQ(count, 0) << interval;
        loop().runOnce();
        EXPECT_EQ(count, 1) << interval;
    }
}

// A timer armed with no delay still misses the turn that armed it. The 2 pushed between the two
// turns makes this visible; firing in the same turn would give 1, 3, 2.
TEST_F(RunLoopTest, TimerArmedDuringATurnWaitsForTheNextTurn) {
    std::vector<int> order;
    loop().post([&] {
        order.push_back(1);
        Timer::scheduled(0, false, [&](Timer&) { order.push_back(3); });
    });
    loop().runOnce();
    order.push_back(2);
    loop().runOnce();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(RunLoopTest, DelayedCallKeepsItsTargetAliveUntilItRuns) {
    struct Target {
        int calls = 0;
        void call() { ++calls; }
    };
    auto target = std::make_shared<Target>();
    std::weak_ptr<Target> watch = target;
    performAfterDelay(target, &Target::call, 1.0);
    // The pending call now holds the only reference, and drops it once the call has been made.
    target.reset();
    EXPECT_FALSE(watch.expired());
    advance(1.0);
    EXPECT_TRUE(watch.expired());
}

TEST_F(RunLoopTest, IdleTasksRunOnlyWhenATurnFoundNothingElse) {
    std::vector<std::string> order;
    // The idle task is posted first yet runs second, since the first turn had other work. The
    // result of runOnce says whether a turn did anything, so the third gives false.
    loop().postWhenIdle([&] { order.push_back("idle"); });
    loop().post([&] { order.push_back("task"); });
    EXPECT_TRUE(loop().runOnce());
    EXPECT_EQ(order, (std::vector<std::string>{"task"}));
    EXPECT_TRUE(loop().runOnce());
    EXPECT_EQ(order, (std::vector<std::string>{"task", "idle"}));
    EXPECT_FALSE(loop().runOnce());
}

TEST_F(RunLoopTest, TasksPostedFromOtherThreadsRunOnTheMainThread) {
    std::atomic<bool> onMain{false};
    std::thread worker([&] { dispatchAsyncMain([&] { onMain = loop().isMainThread(); }); });
    // Joining first guarantees that the task is already queued when the loop starts to run.
    worker.join();
    ASSERT_TRUE(loop().runUntilIdle());
    EXPECT_TRUE(onMain);
}

// The background block counts as activity until it ends, so the loop cannot report idle in the gap
// before the task comes back. `delivered` needs no atomic because it is written on the main
// thread.
TEST_F(RunLoopTest, RunUntilIdleWaitsForBackgroundWorkThatPostsBack) {
    std::atomic<bool> ranInBackground{false};
    bool delivered = false;
    dispatchAsyncBackground([&] {
        ranInBackground = !loop().isMainThread();
        dispatchAsyncMain([&] { delivered = true; });
    });
    ASSERT_TRUE(loop().runUntilIdle());
    EXPECT_TRUE(ranInBackground);
    EXPECT_TRUE(delivered);
}

TEST_F(RunLoopTest, RunUntilIdleGivesUpAtItsBoundWhileWorkIsInFlight) {
    // An open activity without any task stands for work that has not reported yet: the loop has
    // nothing to run but may not call itself idle.
    loop().beginActivity();
    EXPECT_FALSE(loop().runUntilIdle(0.05));
    loop().endActivity();
    EXPECT_TRUE(loop().runUntilIdle(0.05));
}

// Work of the loop before a reset cannot post into or end an activity of the work after it.
TEST_F(RunLoopTest, WorkFromBeforeAResetIsDropped) {
    // beginActivity returns the generation, and a reset starts a new one. With the old number,
    // post gives false and endActivity changes nothing, so the count stays at 1 for the new
    // activity; with the current number both take effect.
    const auto before = loop().beginActivity();
    EXPECT_EQ(before, loop().generation());
    loop().reset(clock);
    EXPECT_NE(loop().generation(), before);
    const auto now = loop().beginActivity();
    bool ran = false;
    EXPECT_FALSE(loop().post(before, [&] { ran = true; }));
    loop().endActivity(before);
    EXPECT_EQ(loop().activity(), 1);
    EXPECT_TRUE(loop().post(now, [&] { ran = true; }));
    loop().endActivity(now);
    EXPECT_TRUE(loop().runUntilIdle(0.05));
    EXPECT_TRUE(ran);
}

// A test that ends with work in flight fails, instead of leaving the work to the next one.
TEST_F(RunLoopTest, TearingDownWithWorkInFlightFails) {
    loop().beginActivity();
    // The macro expects the failure and absorbs it; the activity is then ended so that this test
    // does not fail its own teardown.
    EXPECT_NONFATAL_FAILURE(expectNothingInFlight(0.05), "still in flight");
    loop().endActivity();
}

TEST_F(RunLoopTest, RunUntilStopsAsSoonAsTheConditionHolds) {
    int step = 0;
    loop().post([&] {
        step = 1;
        loop().post([&] { step = 2; });
    });
    // The condition is checked between turns, so the nested task is still waiting when step
    // becomes 1. The second call has a condition that never holds, and runs that task before it
    // gives up.
    EXPECT_TRUE(loop().runUntil([&] { return step == 1; }));
    EXPECT_EQ(step, 1);
    EXPECT_FALSE(loop().runUntil([] { return false; }, 0.05));
    EXPECT_EQ(step, 2);
}

TEST_F(RunLoopTest, ResetDropsPendingWork) {
    int count = 0;
    Timer::scheduled(1.0, false, [&](Timer&) { ++count; });
    loop().post([&] { ++count; });
    // Both kinds of pending work go, the queued task and the timer; advancing past the due time
    // shows that neither is left.
    loop().reset(clock);
    advance(5.0);
    EXPECT_EQ(count, 0);
}

// Eight threads race for one flag, and a single one runs the block.
TEST(DispatchOnceTest, RunsTheInitialisationOnceAcrossThreads) {
    std::once_flag flag;
    std::atomic<int> count{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) threads.emplace_back([&] { dispatchOnce(flag, [&] { ++count; }); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(count, 1);
}

}  // namespace

namespace {

using RunLoopIdleTest = VirtualTime;

TEST_F(RunLoopIdleTest, IdleTaskPostedFromAnotherThreadIsRunBeforeTheLoopCountsAsIdle) {
    bool ran = false;
    // The activity opens before the thread starts, or the loop could find itself idle before the
    // worker had posted anything. The worker posts first and ends the activity second for the same
    // reason.
    loop().beginActivity();
    std::thread worker([&] {
        loop().postWhenIdle([&] { ran = true; });
        loop().endActivity();
    });
    EXPECT_TRUE(loop().runUntilIdle());
    worker.join();
    loop().runUntilIdle();
    EXPECT_TRUE(ran);
}

TEST_F(RunLoopIdleTest, WorkThatKeepsPostingMoreStillEndsAtTheBound) {
    // The function captures itself by reference, so queued copies are valid only while this
    // variable lives. The reset at the end drops the last copy before the variable goes out of
    // scope.
    std::function<void()> again = [&] { loop().post(again); };
    loop().post(again);
    EXPECT_FALSE(loop().runUntilIdle(0.05));
    loop().reset(clock);
}

}  // namespace

namespace {

// A loop that waits elsewhere (the window's, on its events) hears of work from other threads
// through the waker; work from the loop's own thread is taken before it waits.
TEST_F(RunLoopTest, TheWakerHearsOfWorkFromOtherThreadsOnly) {
    std::atomic<int> wakes{0};
    loop().setWaker([&] { ++wakes; });
    loop().post([] {});
    loop().postWhenIdle([] {});
    Timer::scheduled(1, false, [](Timer&) {});
    // All three were added on the loop's own thread, so the waker was not called.
    EXPECT_EQ(wakes, 0);

    std::thread worker([&] {
        loop().post([] {});
        loop().post(loop().generation(), [] {});
        loop().postWhenIdle([] {});
        loop().addTimer(std::make_shared<Timer>(1, false, [](Timer&) {}));
        loop().stop();
    });
    worker.join();
    // Two posts, one idle task, one timer and the stop request make five wakes, one for each call.
    EXPECT_EQ(wakes, 5);

    // A null waker switches the notice off, and the count stays at 5 although another thread posts
    // again.
    loop().setWaker(nullptr);
    std::thread later([&] { loop().post([] {}); });
    later.join();
    EXPECT_EQ(wakes, 5);
    EXPECT_TRUE(loop().isStopped());
    loop().runUntilIdle();
}

// A negative result means there is nothing to wait for, zero means work is ready, and a positive
// one is the time a waiting loop may sleep. The repeating 2.5 second timer leaves 0.5 after
// advancing by 2.0.
TEST_F(RunLoopTest, SecondsUntilReadyCountsToTheNextTimerAndIsZeroWhileWorkWaits) {
    EXPECT_LT(loop().secondsUntilReady(), 0) << "nothing scheduled";
    auto timer = Timer::scheduled(2.5, true, [](Timer&) {});
    EXPECT_DOUBLE_EQ(loop().secondsUntilReady(), 2.5);
    loop().post([] {});
    EXPECT_EQ(loop().secondsUntilReady(), 0);
    loop().runReadyWork();
    advance(2.0);
    EXPECT_NEAR(loop().secondsUntilReady(), 0.5, 1e-9);
    // Setting the clock directly moves time without firing timers, so the timer is half a second
    // late. The result is held at zero, since a negative one would read as nothing scheduled.
    clock->set(clock->now() + 1);
    EXPECT_EQ(loop().secondsUntilReady(), 0) << "a timer overdue";
    timer->invalidate();
    EXPECT_LT(loop().secondsUntilReady(), 0) << "an invalidated timer is no reason to wake";
}

}  // namespace
