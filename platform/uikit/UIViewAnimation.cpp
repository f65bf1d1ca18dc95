// The animation half of UIView: values are set at once, completions follow on the run loop.
#include <optional>

#include "platform/foundation/RunLoop.h"
#include "platform/uikit/UIView.h"

namespace {

struct PendingAnimation {
    AnimationRecord record;
    std::function<void()> didStop;
};

// The one log every animation shares; animationLog() hands out this same vector, so a reference
// taken from it sees later additions and clearing.
std::vector<AnimationRecord>& log() {
    static std::vector<AnimationRecord> records;
    return records;
}

// Blocks begun but not yet committed, innermost last. The setAnimation... setters change only the
// back one, so nested blocks keep their own timing.
std::vector<PendingAnimation>& open() {
    static std::vector<PendingAnimation> stack;
    return stack;
}

// The curve sits in bits 16 to 19: CurveEaseOut is 2 << 16, which shifts down to 2. Zero and the
// values from 4 to 15 give EaseInOut.
UIViewAnimationCurve curveOf(unsigned options) {
    switch ((options >> 16) & 0xF) {
        case 1:
            return UIViewAnimationCurve::EaseIn;
        case 2:
            return UIViewAnimationCurve::EaseOut;
        case 3:
            return UIViewAnimationCurve::Linear;
        default:
            return UIViewAnimationCurve::EaseInOut;
    }
}

void finish(const AnimationRecord& record, std::function<void()> done) {
    // Bounded, so that a long run does not grow it without end.
    if (log().size() >= 4096) log().erase(log().begin(), log().begin() + 2048);
    // After a trim at 4096 records the newest 2048 stay, and this one makes 2049.
    log().push_back(record);
    if (!done) return;
    // A delay of 0.1 and a duration of 0.3 run it 0.4 after this call. Even with both at zero it
    // goes through the run loop.
    RunLoop::main().performAfterDelay(record.delay + record.duration, std::move(done));
}

}  // namespace

void UIView::animateWithDuration(double duration, const std::function<void()>& animations) {
    animateWithDuration(duration, 0, 0, animations, nullptr);
}

void UIView::animateWithDuration(double duration, const std::function<void()>& animations,
                                 std::function<void(bool)> completion) {
    animateWithDuration(duration, 0, 0, animations, std::move(completion));
}

void UIView::animateWithDuration(double duration, double delay, unsigned options,
                                 const std::function<void()>& animations,
                                 std::function<void(bool)> completion) {
    AnimationRecord record;
    record.duration = duration;
    record.delay = delay;
    record.options = options;
    record.curve = curveOf(options);
    // Taken before the animations run and without the delay. An animation started inside them
    // reaches the log first, as this one is logged only afterwards.
    record.startTime = RunLoop::main().now();
    if (animations) animations();
    std::function<void()> done;
    // An empty completion leaves done empty, so finish() schedules nothing. The flag passed is
    // true in every case.
    if (completion) done = [completion = std::move(completion)] { completion(true); };
    finish(record, std::move(done));
}

void UIView::beginAnimations(const std::string& name, void*) {
    PendingAnimation pending;
    pending.record.name = name;
    // Holds unless setAnimationDuration() is called before the commit.
    pending.record.duration = 0.2;
    open().push_back(std::move(pending));
}

void UIView::setAnimationDuration(double duration) {
    if (!open().empty()) open().back().record.duration = duration;
}

void UIView::setAnimationDelay(double delay) {
    if (!open().empty()) open().back().record.delay = delay;
}

void UIView::setAnimationCurve(UIViewAnimationCurve curve) {
    if (!open().empty()) open().back().record.curve = curve;
}

void UIView::setAnimationDidStop(std::function<void()> didStop) {
    if (!open().empty()) open().back().didStop = std::move(didStop);
}

void UIView::commitAnimations() {
    if (open().empty()) return;
    // Moved out before the pop, which destroys the stack's element. The start time is that of the
    // commit, not of beginAnimations().
    PendingAnimation pending = std::move(open().back());
    open().pop_back();
    pending.record.startTime = RunLoop::main().now();
    finish(pending.record, std::move(pending.didStop));
}

const std::vector<AnimationRecord>& UIView::animationLog() {
    return log();
}

void UIView::clearAnimationLog() {
    log().clear();
}
