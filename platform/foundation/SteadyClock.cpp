/*
 * Subtracts the reading taken at construction, so a new clock starts near zero whatever the system
 * clock's epoch.
 */
#include "platform/foundation/SteadyClock.h"

#include <chrono>

namespace {
double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

SteadyClock::SteadyClock() : origin_(steadySeconds()) {}

double SteadyClock::now() const {
    return steadySeconds() - origin_;
}
