#pragma once

#include <functional>

// Calendar time in seconds since 1 January 1970 UTC, for what goes on the wire and on screen.
// The system clock by default; tests put in a fixed or a moving source.
class WallClock {
  public:
    using Source = std::function<double()>;

    static double now();
    static void setSource(Source source);
    static void setFixed(double secondsSince1970);
    // Moves with the main run loop's clock (virtual in tests): `secondsSince1970` at loop time 0.
    static void followRunLoop(double secondsSince1970);
    static void useSystemClock();
};
