/*
 * Checks order, concurrency limit, suspension and cancellation of OperationQueue against real
 * worker threads. A Gate holds operations at a known point, so the tests can look at the queue
 * while work is in progress. The run loop counts running operations as activity, and runUntilIdle
 * therefore serves as the wait for them to finish.
 */
#include "platform/foundation/OperationQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Dispatch.h"
#include "tests/support/VirtualTime.h"

namespace {

// Holds operations until the test lets them go, and counts how many are inside at once.
class Gate {
  public:
    // An operation announces itself before it blocks, so waitForInside can see it. The gate never
    // closes again once open, and operations arriving later go straight through.
    void pass() {
        std::unique_lock lock(mutex_);
        ++inside_;
        if (inside_ > mostInside_) mostInside_ = inside_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
        --inside_;
    }
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // True once `count` operations are inside; bounded so that a fault fails instead of hanging.
    bool waitForInside(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return inside_ >= count; });
    }
    int mostInside() {
        std::lock_guard lock(mutex_);
        return mostInside_;
    }

  private:
    // Guards the three values below, which worker threads and the test thread both use.
    std::mutex mutex_;
    std::condition_variable changed_;
    int inside_ = 0;
    int mostInside_ = 0;
    bool open_ = false;
};

using OperationQueueTest = VirtualTime;

TEST_F(OperationQueueTest, ASerialQueueRunsInOrderAndTheLoopWaitsForIt) {
    OperationQueue queue;
    std::vector<int> done;  // touched on the main thread only
    // Each operation hands its number to the main thread, so the vector needs no lock and its
    // order shows the order in which the operations ran.
    for (int i = 0; i < 5; ++i)
        queue.addOperation([&done, i] { dispatchAsyncMain([&done, i] { done.push_back(i); }); });
    ASSERT_TRUE(loop().runUntilIdle());
    EXPECT_EQ(done, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(queue.operationCount(), 0);
}

TEST_F(OperationQueueTest, RunsNoMoreThanItsLimitAtOnce) {
    OperationQueue queue(2);
    Gate gate;
    std::atomic<int> finished{0};
    for (int i = 0; i < 6; ++i)
        queue.addOperation([&] {
            gate.pass();
            ++finished;
        });
    ASSERT_TRUE(gate.waitForInside(2));
    // The count includes running operations: two are inside the gate and four are waiting.
    EXPECT_EQ(queue.operationCount(), 6);
    gate.open();
    // The operations refer to the gate and counter on this stack, so all must finish before the
    // test returns.
    ASSERT_TRUE(loop().runUntilIdle());
    EXPECT_EQ(finished, 6);
    EXPECT_EQ(gate.mostInside(), 2);
}

TEST_F(OperationQueueTest, SuspendedOperationsWaitAndDoNotKeepTheLoopBusy) {
    OperationQueue queue;
    queue.setSuspended(true);
    std::atomic<int> ran{0};
    queue.addOperation([&] { ++ran; });
    queue.addOperation([&] { ++ran; });
    // Idle is reached with two operations still queued, since suspended ones do not count as
    // activity.
    EXPECT_TRUE(loop().runUntilIdle(1.0));
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(queue.operationCount(), 2);

    queue.setSuspended(false);
    ASSERT_TRUE(loop().runUntilIdle());
    EXPECT_EQ(ran, 2);
}

TEST_F(OperationQueueTest, CancellingDropsWhatHasNotStarted) {
    auto queue = std::make_unique<OperationQueue>();
    Gate gate;
    std::atomic<int> ran{0};
    auto captured = std::make_shared<int>(1);
    std::weak_ptr<int> watch = captured;
    queue->addOperation([&] {
        gate.pass();
        ++ran;
    });
    // The first operation must have started, or the cancellation below would drop it too and
    // nothing would run.
    ASSERT_TRUE(gate.waitForInside(1));
    queue->addOperation([&ran, captured] { ran += 10; });
    captured.reset();
    queue->cancelAllOperations();
    // The queue held the last reference after captured.reset(), so expiry proves the block was
    // destroyed and not merely skipped.
    EXPECT_TRUE(watch.expired()) << "a dropped operation is released";
    gate.open();
    ASSERT_TRUE(loop().runUntilIdle());
    EXPECT_EQ(ran, 1);

    queue->setSuspended(true);
    queue->addOperation([&] { ran += 100; });
    // Destroying the queue discards the suspended operation, so ran stays 1 and no activity is
    // left on the loop.
    queue.reset();  // drops the waiting one
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(loop().activity(), 0);
}

}  // namespace
