#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A queue of operations run on threads of its own, at most `maxConcurrent` at a time, started
// in the order they were added. It can be suspended: operations not yet started then wait, and
// do not count as activity of the main run loop until it is resumed; started and waiting ones
// do, so that tests can run the loop until they are done.
class OperationQueue {
  public:
    explicit OperationQueue(int maxConcurrent = 1);
    // Drops the operations not yet started and waits for the running ones. Not to be destroyed
    // from one of its own operations.
    ~OperationQueue();
    OperationQueue(const OperationQueue&) = delete;
    OperationQueue& operator=(const OperationQueue&) = delete;

    void addOperation(std::function<void()> operation);
    void setSuspended(bool suspended);
    bool isSuspended() const;
    // Drops the operations not yet started; running ones go on.
    void cancelAllOperations();
    // Waiting and running operations.
    int operationCount() const;
    int maxConcurrent() const { return maxConcurrent_; }

  private:
    void work();
    bool canStart() const;
    // Keeps the main run loop's activity equal to the operations that will run.
    void balanceActivity();

    const int maxConcurrent_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> waiting_;
    std::vector<std::thread> threads_;
    int running_ = 0;
    int countedActivity_ = 0;
    std::uint64_t countedGeneration_ = 0;
    bool suspended_ = false;
    bool stopping_ = false;
};
