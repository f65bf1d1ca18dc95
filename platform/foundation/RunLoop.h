#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"

class VirtualClock;

// The main run loop: tasks posted from any thread, timers ordered by due time, and an idle
// phase. One turn runs the tasks posted before it, then the timers that are due, and only when
// neither had anything to do, the idle tasks. Work that will post back later (an HTTP request,
// a background job) is counted as activity, so that tests can run the loop until truly idle.
class RunLoop {
  public:
    static RunLoop& main();

    // Drops all pending work and starts over on the given clock, on the calling thread. Work
    // begun before (see generation()) can no longer post or end an activity here.
    void reset(std::shared_ptr<Clock> clock);
    // Counts the resets.
    std::uint64_t generation() const;
    // The clock, as the virtual clock when it is one (nullptr otherwise).
    std::shared_ptr<VirtualClock> virtualClock() const;
    double now() const;
    bool isMainThread() const;

    // Called, outside the lock, after a task is posted, a timer added or a stop asked for from
    // another thread than the loop's own: a loop that waits elsewhere (the window's, on its
    // events) wakes to take the work. Null for none.
    void setWaker(std::function<void()> waker);

    void post(std::function<void()> task);
    // Posts unless the loop has been reset since `generation`; false when the task was dropped.
    bool post(std::uint64_t generation, std::function<void()> task);
    void postWhenIdle(std::function<void()> task);
    void addTimer(const std::shared_ptr<Timer>& timer);
    // Calls after a delay; whatever the call captures stays alive until it has run.
    std::shared_ptr<Timer> performAfterDelay(double delay, std::function<void()> call);

    // Returns the generation the activity belongs to.
    std::uint64_t beginActivity();
    void endActivity();
    // Ends an activity of that generation; nothing once the loop has been reset since.
    void endActivity(std::uint64_t generation);
    int activity() const;

    // One turn; true if anything ran.
    bool runOnce();
    // Turns until nothing is due, posted or in flight. False when the bound (real seconds) ran
    // out first.
    bool runUntilIdle(double maxRealSeconds = 10.0);
    // Turns until the condition holds, waiting for in-flight work; false when the bound ran out.
    bool runUntil(const std::function<bool()>& condition, double maxRealSeconds = 10.0);
    // Moves a virtual clock on, firing everything that falls due on the way in due order.
    void advance(double seconds);

    // Turns while anything is ready: posted tasks, due timers, then idle tasks.
    void runReadyWork();
    // Seconds until something is ready: 0 while work waits or a timer is due, a negative number
    // when nothing is queued or scheduled.
    double secondsUntilReady();
    // The real loop of the application: runs until stop().
    void run();
    void stop();
    bool isStopped() const;

  private:
    RunLoop();

    using TimerKey = std::pair<double, std::uint64_t>;

    bool runPostedTasks();
    bool fireDueTimers();
    bool runIdleTasks();
    // Earliest due time of a valid timer (of one that wakes the loop, when asked), or a negative
    // number when there is none.
    double nextTimerDue(bool wakingOnly = false);
    // The waker when the calling thread is not the loop's; called with the mutex held.
    std::shared_ptr<const std::function<void()>> wakerForCaller() const;
    // Wakes the loop's own wait, and a waker given, after work came in.
    void wake(const std::shared_ptr<const std::function<void()>>& waker);
    // Makes the change with the mutex held; when it took (returned true), wakes the loop.
    template <class Change>
    bool changeAndWake(Change change);
    // Posted or idle tasks waiting; called with the mutex held.
    bool hasQueuedWork() const { return !tasks_.empty() || !idleTasks_.empty(); }
    enum class Outcome { Condition, Idle, TimedOut };
    Outcome drive(const std::function<bool()>& condition, double maxRealSeconds);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::shared_ptr<Clock> clock_;
    std::thread::id mainThread_;
    std::deque<std::function<void()>> tasks_;
    std::deque<std::function<void()>> idleTasks_;
    std::map<TimerKey, std::shared_ptr<Timer>> timers_;
    std::uint64_t nextSequence_ = 0;
    std::uint64_t turn_ = 0;
    std::shared_ptr<const std::function<void()>> waker_;
    std::uint64_t generation_ = 0;
    int activity_ = 0;
    bool stopped_ = false;
};

// Calls a member of target after a delay, keeping the target alive until then.
template <class T>
std::shared_ptr<Timer> performAfterDelay(std::shared_ptr<T> target, void (T::*method)(),
                                         double delay) {
    return RunLoop::main().performAfterDelay(delay, [target, method] { ((*target).*method)(); });
}
