#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The global background queue: a small pool of threads. Each job counts as activity of the
// main run loop until it has finished, so that a job which posts back is waited for.
class BackgroundQueue {
  public:
    static BackgroundQueue& global();

    explicit BackgroundQueue(int threads);
    ~BackgroundQueue();

    void async(std::function<void()> job);

  private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    struct Job {
        std::function<void()> run;
        // The main run loop's generation the job's activity belongs to.
        std::uint64_t generation;
    };
    std::deque<Job> jobs_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};
