#include "platform/foundation/Timer.h"

#include "platform/foundation/RunLoop.h"

namespace {
// A repeating timer needs a positive period, or it would never let time move on.
constexpr double kMinimumRepeatInterval = 0.0001;
}  // namespace

std::shared_ptr<Timer> Timer::scheduled(double interval, bool repeats, Block block) {
    auto timer = std::make_shared<Timer>(interval, repeats, std::move(block));
    RunLoop::main().addTimer(timer);
    return timer;
}

Timer::Timer(double interval, bool repeats, Block block)
    : interval_(interval), repeats_(repeats), block_(std::move(block)) {
    if (repeats_ && interval_ < kMinimumRepeatInterval) interval_ = kMinimumRepeatInterval;
}

void Timer::invalidate() {
    block_ = nullptr;
}

bool Timer::fire(double now) {
    if (!block_) return false;
    auto keep = shared_from_this();
    Block block = block_;  // the block may invalidate the timer while it runs
    block(*this);
    if (!repeats_ || !block_) {
        block_ = nullptr;
        return false;
    }
    double next = fireDate_ + interval_;
    while (next <= now) next += interval_;
    fireDate_ = next;
    return true;
}
