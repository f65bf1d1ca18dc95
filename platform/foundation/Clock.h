#pragma once

// A source of monotonic time in seconds; the run loop reads all time through one.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
};
