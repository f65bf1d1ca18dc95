#pragma once

#include "platform/foundation/Clock.h"

// The real monotonic clock, counted from the moment it was made.
class SteadyClock : public Clock {
  public:
    SteadyClock();
    double now() const override;

  private:
    double origin_;
};
