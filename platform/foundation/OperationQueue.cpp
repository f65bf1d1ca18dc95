/*
 * Runs queued operations on worker threads that are made on demand and live until the queue is
 * destroyed. One mutex guards the waiting list, the running count and the flags; workers sleep on
 * the condition variable until an operation may start or the queue stops. Each change to the
 * waiting list, the suspension or a finished operation is followed by balanceActivity under that
 * lock, which keeps the main run loop's count in step.
 */
#include "platform/foundation/OperationQueue.h"

#include <utility>

#include "platform/foundation/RunLoop.h"

OperationQueue::OperationQueue(int maxConcurrent)
    : maxConcurrent_(maxConcurrent < 1 ? 1 : maxConcurrent) {}

OperationQueue::~OperationQueue() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped.swap(waiting_);
        balanceActivity();
    }
    wake_.notify_all();
    // Joined without the lock, which the workers need to finish. The list can no longer grow,
    // since addOperation gives up once stopping_ is set.
    for (auto& thread : threads_) thread.join();
    // Released after the lock: what the operations captured may post.
}

void OperationQueue::addOperation(std::function<void()> operation) {
    if (!operation) return;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        waiting_.push_back(std::move(operation));
        balanceActivity();
        // Threads are made as they are needed, up to the limit.
        int idle = static_cast<int>(threads_.size()) - running_;
        // With two threads and one running, one is idle: a single waiting operation makes no new
        // thread, a second one does if the limit allows.
        if (idle < static_cast<int>(waiting_.size()) &&
            static_cast<int>(threads_.size()) < maxConcurrent_)
            threads_.emplace_back([this] { work(); });
    }
    wake_.notify_one();
}

void OperationQueue::setSuspended(bool suspended) {
    {
        std::lock_guard lock(mutex_);
        suspended_ = suspended;
        balanceActivity();
    }
    wake_.notify_all();
}

bool OperationQueue::isSuspended() const {
    std::lock_guard lock(mutex_);
    return suspended_;
}

void OperationQueue::cancelAllOperations() {
    // Declared before the lock, so destroyed after it is released: the captures' destructors may
    // use this queue.
    std::deque<std::function<void()>> dropped;
    std::lock_guard lock(mutex_);
    dropped.swap(waiting_);
    balanceActivity();
}

int OperationQueue::operationCount() const {
    std::lock_guard lock(mutex_);
    return running_ + static_cast<int>(waiting_.size());
}

// Call with the mutex held, as for balanceActivity.
bool OperationQueue::canStart() const {
    return !suspended_ && !waiting_.empty() && running_ < maxConcurrent_;
}

// With one running and three waiting, four activities are counted; suspending lowers the target to
// one, so three are ended.
void OperationQueue::balanceActivity() {
    int wanted = running_ + (suspended_ ? 0 : static_cast<int>(waiting_.size()));
    // A reset of the main run loop has dropped what was counted before it.
    const auto generation = RunLoop::main().generation();
    // Those activities are gone already, so counting restarts at zero and the current ones are
    // begun anew.
    if (generation != countedGeneration_) countedActivity_ = 0;
    countedGeneration_ = generation;
    for (; countedActivity_ < wanted; ++countedActivity_) RunLoop::main().beginActivity();
    for (; countedActivity_ > wanted; --countedActivity_) RunLoop::main().endActivity(generation);
}

void OperationQueue::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || canStart(); });
        if (stopping_) return;
        auto operation = std::move(waiting_.front());
        waiting_.pop_front();
        ++running_;
        // Unlocked while it runs, so that an operation may add others or suspend the queue.
        lock.unlock();
        operation();
        // Releases the captures while the operation still counts as running and the mutex is free.
        operation = nullptr;
        lock.lock();
        --running_;
        balanceActivity();
        // Another thread may be waiting for the slot this one leaves.
        wake_.notify_one();
    }
}
