/*
 * Runs jobs on a fixed set of threads that share one locked queue. async registers the activity
 * and queues the job; a worker runs it outside the lock and then ends that activity.
 */
#include "platform/foundation/BackgroundQueue.h"

#include "platform/foundation/RunLoop.h"

BackgroundQueue& BackgroundQueue::global() {
    // Never destroyed: jobs may still be running while the process exits.
    static BackgroundQueue* queue = new BackgroundQueue(4);
    return *queue;
}

BackgroundQueue::BackgroundQueue(int threads) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

BackgroundQueue::~BackgroundQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& thread : threads_) thread.join();
}

void BackgroundQueue::async(std::function<void()> job) {
    // Begun before the job is queued; otherwise the main loop could look idle while the job waits.
    const auto generation = RunLoop::main().beginActivity();
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(job), generation});
    }
    wake_.notify_one();
}

void BackgroundQueue::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Leaves only when the queue is empty, so jobs queued before the stop still run.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job.run();
        RunLoop::main().endActivity(job.generation);
    }
}
