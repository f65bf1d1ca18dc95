#pragma once

#include <atomic>

#include "platform/foundation/Clock.h"

// Time that moves only when told to; the run loop's advance() steps it from one due time to
// the next so that everything fires in order.
class VirtualClock : public Clock {
  public:
    double now() const override { return now_.load(); }
    void set(double seconds) { now_.store(seconds); }

  private:
    std::atomic<double> now_{0.0};
};
