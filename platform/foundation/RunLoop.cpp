/*
 * Keeps posted tasks, idle tasks and timers in three containers behind one mutex, and takes work
 * out under that mutex but calls it with the mutex released, so that a callback may itself post,
 * add timers or stop the loop. runOnce is the single step; runReadyWork repeats it, and drive, run
 * and advance each build on one of the two with their own way of passing the time between turns.
 * Posts, new timers and stops go through changeAndWake, which notifies the condition variable and,
 * for a foreign thread, the waker. The mutex is not recursive, so a helper that locks it must be
 * called before its caller does.
 */
#include "platform/foundation/RunLoop.h"

#include <algorithm>
#include <chrono>

#include "platform/foundation/SteadyClock.h"
#include "platform/foundation/VirtualClock.h"

RunLoop& RunLoop::main() {
    // Never destroyed: threads may still post while the process exits.
    static RunLoop* loop = new RunLoop();
    return *loop;
}

// The thread that first calls main() becomes the loop's thread, until a reset names another.
RunLoop::RunLoop()
    : clock_(std::make_shared<SteadyClock>()), mainThread_(std::this_thread::get_id()) {}

// nextSequence_, turn_ and the waker carry over. The new generation makes a late post or
// endActivity that passes the old number a no-op.
void RunLoop::reset(std::shared_ptr<Clock> clock) {
    // Declared before the locked block so that the old work outlives it and is destroyed with the
    // mutex free.
    std::deque<std::function<void()>> tasks, idle;
    std::map<TimerKey, std::shared_ptr<Timer>> timers;
    {
        std::lock_guard lock(mutex_);
        clock_ = std::move(clock);
        mainThread_ = std::this_thread::get_id();
        tasks.swap(tasks_);
        idle.swap(idleTasks_);
        timers.swap(timers_);
        activity_ = 0;
        stopped_ = false;
        ++generation_;
    }
    // Released outside the lock: destructors of captured objects may post.
    for (auto& [key, timer] : timers) timer->invalidate();
}

std::uint64_t RunLoop::generation() const {
    std::lock_guard lock(mutex_);
    return generation_;
}

std::shared_ptr<VirtualClock> RunLoop::virtualClock() const {
    std::lock_guard lock(mutex_);
    return std::dynamic_pointer_cast<VirtualClock>(clock_);
}

double RunLoop::now() const {
    std::lock_guard lock(mutex_);
    return clock_->now();
}

bool RunLoop::isMainThread() const {
    std::lock_guard lock(mutex_);
    return std::this_thread::get_id() == mainThread_;
}

void RunLoop::setWaker(std::function<void()> waker) {
    std::lock_guard lock(mutex_);
    waker_ = waker ? std::make_shared<const std::function<void()>>(std::move(waker)) : nullptr;
}

// The loop's own thread is not asleep while it makes a call, so it needs no waker.
std::shared_ptr<const std::function<void()>> RunLoop::wakerForCaller() const {
    return std::this_thread::get_id() == mainThread_ ? nullptr : waker_;
}

void RunLoop::wake(const std::shared_ptr<const std::function<void()>>& waker) {
    wake_.notify_all();
    if (waker) (*waker)();
}

// The change runs with the mutex held, so it must not call a method that locks. The waker is
// copied out as a shared pointer: it is called after unlocking, and setWaker may replace it
// meanwhile without destroying the function being run.
template <class Change>
bool RunLoop::changeAndWake(Change change) {
    std::shared_ptr<const std::function<void()>> waker;
    {
        std::lock_guard lock(mutex_);
        if (!change()) return false;
        waker = wakerForCaller();
    }
    wake(waker);
    return true;
}

void RunLoop::post(std::function<void()> task) {
    changeAndWake([&] {
        tasks_.push_back(std::move(task));
        return true;
    });
}

bool RunLoop::post(std::uint64_t generation, std::function<void()> task) {
    return changeAndWake([&] {
        if (generation != generation_) return false;
        tasks_.push_back(std::move(task));
        return true;
    });
}

void RunLoop::postWhenIdle(std::function<void()> task) {
    changeAndWake([&] {
        idleTasks_.push_back(std::move(task));
        return true;
    });
}

// The key is due time, then sequence, so timers due at the same moment fire in the order they were
// added. Added at 5 with interval 2, a timer is due at 7; an interval of zero or less makes it due
// at once, though not before the next turn, because armedTurn_ holds the current one.
void RunLoop::addTimer(const std::shared_ptr<Timer>& timer) {
    changeAndWake([&] {
        double now = clock_->now();
        timer->fireDate_ = timer->interval_ > 0 ? now + timer->interval_ : now;
        timer->sequence_ = nextSequence_++;
        timer->armedTurn_ = turn_;
        timers_[{timer->fireDate_, timer->sequence_}] = timer;
        return true;
    });
}

std::shared_ptr<Timer> RunLoop::performAfterDelay(double delay, std::function<void()> call) {
    auto timer =
        std::make_shared<Timer>(delay, false, [call = std::move(call)](Timer&) { call(); });
    addTimer(timer);
    return timer;
}

std::uint64_t RunLoop::beginActivity() {
    std::lock_guard lock(mutex_);
    ++activity_;
    return generation_;
}

void RunLoop::endActivity() {
    {
        std::lock_guard lock(mutex_);
        // Kept from going below zero, since a reset may have cleared the count before this end
        // arrives.
        if (activity_ > 0) --activity_;
    }
    wake_.notify_all();
}

void RunLoop::endActivity(std::uint64_t generation) {
    {
        std::lock_guard lock(mutex_);
        if (generation != generation_) return;
        if (activity_ > 0) --activity_;
    }
    wake_.notify_all();
}

int RunLoop::activity() const {
    std::lock_guard lock(mutex_);
    return activity_;
}

// Timers get their chance even when tasks ran, which is why fireDueTimers stands on the left of
// the "or". Idle tasks wait for a turn in which neither did anything.
bool RunLoop::runOnce() {
    {
        std::lock_guard lock(mutex_);
        ++turn_;
    }
    bool ran = runPostedTasks();
    ran = fireDueTimers() || ran;
    if (ran) return true;
    return runIdleTasks();
}

bool RunLoop::runPostedTasks() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole queue at once leaves tasks posted by this batch to the next turn, so a
        // task that reposts itself cannot keep the timers from their chance.
        batch.swap(tasks_);
    }
    for (auto& task : batch) task();
    return !batch.empty();
}

bool RunLoop::fireDueTimers() {
    bool ran = false;
    for (;;) {
        std::shared_ptr<Timer> timer;
        double now = 0;
        {
            std::lock_guard lock(mutex_);
            now = clock_->now();
            auto it = timers_.begin();
            // Timers armed during this turn wait for the next one.
            while (it != timers_.end() && it->first.first <= now && it->second->armedTurn_ >= turn_)
                ++it;
            // The map is sorted by due time, so the first entry beyond now ends the search.
            if (it == timers_.end() || it->first.first > now) return ran;
            timer = it->second;
            timers_.erase(it);
        }
        // An invalidated timer is dropped here and does not count as work done.
        if (!timer->isValid()) continue;
        ran = true;
        if (timer->fire(now)) {
            std::lock_guard lock(mutex_);
            // A timer that goes on is filed again under its current fireDate_, with a new sequence
            // that puts it behind others already waiting for the same moment.
            timer->sequence_ = nextSequence_++;
            timers_[{timer->fireDate_, timer->sequence_}] = timer;
        }
    }
}

bool RunLoop::runIdleTasks() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(idleTasks_);
    }
    for (auto& task : batch) task();
    return !batch.empty();
}

double RunLoop::nextTimerDue(bool wakingOnly) {
    std::lock_guard lock(mutex_);
    for (auto it = timers_.begin(); it != timers_.end();) {
        // Invalid timers met on the way are removed, so that they cannot cut a wait short; those
        // behind the one returned stay for a later call.
        if (!it->second->isValid()) {
            it = timers_.erase(it);
            continue;
        }
        if (!wakingOnly || it->second->wakesLoop()) return it->first.first;
        ++it;
    }
    return -1.0;
}

void RunLoop::runReadyWork() {
    while (runOnce()) {
    }
}

double RunLoop::secondsUntilReady() {
    // Asked before locking, because nextTimerDue takes the same mutex.
    double due = nextTimerDue(true);
    std::lock_guard lock(mutex_);
    if (hasQueuedWork()) return 0;
    if (due < 0) return -1;
    return std::max(0.0, due - clock_->now());
}

bool RunLoop::runUntilIdle(double maxRealSeconds) {
    return drive([] { return false; }, maxRealSeconds) == Outcome::Idle;
}

bool RunLoop::runUntil(const std::function<bool()>& condition, double maxRealSeconds) {
    return drive(condition, maxRealSeconds) == Outcome::Condition;
}

RunLoop::Outcome RunLoop::drive(const std::function<bool()>& condition, double maxRealSeconds) {
    using namespace std::chrono;
    // Measured in real time even when the loop is on a virtual clock, which might never move
    // during the wait.
    auto deadline = steady_clock::now() + duration<double>(maxRealSeconds);
    for (;;) {
        if (condition()) return Outcome::Condition;
        // Checked on every turn, so that work which keeps posting more cannot hold us forever.
        if (steady_clock::now() >= deadline) return Outcome::TimedOut;
        if (runOnce()) continue;
        std::unique_lock lock(mutex_);
        // Another thread may have posted after runOnce found nothing; without this second look the
        // loop could report idle with a task queued.
        if (hasQueuedWork()) continue;
        // Timers due later do not count against being idle.
        if (activity_ == 0) return Outcome::Idle;
        double left = duration<double>(deadline - steady_clock::now()).count();
        if (left <= 0) return Outcome::TimedOut;
        wake_.wait_for(lock, duration<double>(left),
                       [this] { return hasQueuedWork() || activity_ == 0; });
    }
}

// Does nothing unless the clock is virtual. From 10, advance(5) aims at 15: a timer due at 12
// fires with the clock at 12, and if it adds one with interval 2, that one is due at 14 and fires
// in the same call.
void RunLoop::advance(double seconds) {
    auto clock = virtualClock();
    if (!clock) return;
    double target = clock->now() + seconds;
    runReadyWork();
    for (;;) {
        double due = nextTimerDue();
        if (due < 0 || due > target) break;
        // A timer that is already overdue must not turn the clock back.
        if (due > clock->now()) clock->set(due);
        runReadyWork();
    }
    clock->set(target);
    runReadyWork();
}

void RunLoop::run() {
    for (;;) {
        runReadyWork();
        double due = nextTimerDue(true);
        // The lock is held from these checks into the wait, so a post or stop cannot slip in
        // between and go unnoticed.
        std::unique_lock lock(mutex_);
        if (stopped_) return;
        if (hasQueuedWork()) continue;
        // With no waking timer the wait lasts an hour at most, then the loop simply goes round
        // again.
        double wait = due < 0 ? 3600.0 : due - clock_->now();
        if (wait <= 0) continue;
        wake_.wait_for(lock, std::chrono::duration<double>(wait),
                       [this] { return hasQueuedWork() || stopped_; });
    }
}

// Takes effect once runReadyWork has nothing left. The flag stays set until a reset, so a later
// run() does the ready work and returns.
void RunLoop::stop() {
    changeAndWake([this] {
        stopped_ = true;
        return true;
    });
}

bool RunLoop::isStopped() const {
    std::lock_guard lock(mutex_);
    return stopped_;
}
