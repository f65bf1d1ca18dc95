#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class RunLoop;

// A one-shot or repeating timer on a run loop. The loop holds the timer while it is valid;
// invalidate() drops the block at once, and with it whatever the block kept alive.
class Timer : public std::enable_shared_from_this<Timer> {
  public:
    using Block = std::function<void(Timer&)>;

    // Schedules on the main run loop. An interval of 0 or less fires on the next turn.
    static std::shared_ptr<Timer> scheduled(double interval, bool repeats, Block block);

    Timer(double interval, bool repeats, Block block);

    void invalidate();
    bool isValid() const { return static_cast<bool>(block_); }
    double interval() const { return interval_; }
    bool repeats() const { return repeats_; }
    double fireDate() const { return fireDate_; }
    // Whether a sleeping loop wakes for this timer. One whose work nobody sees at the time (it
    // moves something off screen) need not: it fires when the loop next wakes for anything.
    void setWakesLoop(bool wakes) { wakes_ = wakes; }
    bool wakesLoop() const { return wakes_; }

  private:
    friend class RunLoop;

    // Runs the block; returns whether the timer stays scheduled.
    bool fire(double now);

    double interval_;
    bool repeats_;
    Block block_;
    double fireDate_ = 0.0;
    std::uint64_t sequence_ = 0;
    std::uint64_t armedTurn_ = 0;
    bool wakes_ = true;
};
