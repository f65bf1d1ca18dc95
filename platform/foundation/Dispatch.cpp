/*
 * Forwards work to the main run loop or the global background queue, and leaves one-time setup to
 * std::call_once.
 */
#include "platform/foundation/Dispatch.h"

#include "platform/foundation/BackgroundQueue.h"
#include "platform/foundation/RunLoop.h"

void dispatchAsyncMain(std::function<void()> task) {
    RunLoop::main().post(std::move(task));
}

void dispatchAsyncBackground(std::function<void()> job) {
    BackgroundQueue::global().async(std::move(job));
}

// An init that throws leaves the flag unset, so the next caller runs it again.
void dispatchOnce(std::once_flag& flag, const std::function<void()>& init) {
    std::call_once(flag, init);
}
