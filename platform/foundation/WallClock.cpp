/*
 * Answers the time from one replaceable source shared by the whole process, guarded by a mutex; an
 * empty source means the system clock.
 */
#include "platform/foundation/WallClock.h"

#include <chrono>
#include <mutex>
#include <utility>

#include "platform/foundation/RunLoop.h"

namespace {
std::mutex sourceMutex;

WallClock::Source& currentSource() {
    static WallClock::Source source;
    return source;
}

double systemNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

double WallClock::now() {
    // Copied under the lock but called outside it, so a source may itself use WallClock without a
    // deadlock.
    Source source;
    {
        std::lock_guard lock(sourceMutex);
        source = currentSource();
    }
    return source ? source() : systemNow();
}

void WallClock::setSource(Source source) {
    std::lock_guard lock(sourceMutex);
    currentSource() = std::move(source);
}

void WallClock::setFixed(double secondsSince1970) {
    setSource([secondsSince1970] { return secondsSince1970; });
}

void WallClock::followRunLoop(double secondsSince1970) {
    // With 1000 given and the loop at 2.5, now() gives 1002.5.
    setSource([secondsSince1970] { return secondsSince1970 + RunLoop::main().now(); });
}

void WallClock::useSystemClock() {
    setSource(nullptr);
}
