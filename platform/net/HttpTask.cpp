/*
 * Carries one request from Pending to its single end, Delivered or Cancelled. finish is the gate:
 * cancel on any thread and deliver on the main loop both go through it, and whichever comes first
 * takes the callbacks while the other does nothing. complete only posts the outcome to the loop.
 */
#include "platform/net/HttpTask.h"

#include <utility>

#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpWorker.h"

HttpTask::HttpTask(HttpRequest request, Callback success, Callback failure)
    : request_(std::move(request)),
      generation_(RunLoop::main().generation()),
      success_(std::move(success)),
      failure_(std::move(failure)) {}

bool HttpTask::finish(State state, Callback& success, Callback& failure) {
    std::lock_guard lock(mutex_);
    if (state_ != State::Pending) return false;
    state_ = state;
    // Swapped into the caller's locals, so the callbacks are run or destroyed after mutex_ is
    // released and may themselves use the task.
    success.swap(success_);
    failure.swap(failure_);
    return true;
}

void HttpTask::cancel() {
    Callback success, failure;
    if (!finish(State::Cancelled, success, failure)) return;
    HttpWorker::shared().cancel(shared_from_this());
    RunLoop::main().endActivity(generation_);
}

void HttpTask::complete(HttpResponse response) {
    // An early way out only; the task can still be cancelled after this test, which finish in
    // deliver catches.
    if (isFinished()) return;
    // Dropped, callbacks and all, when the loop was reset since the task was made.
    bool posted = RunLoop::main().post(
        generation_,
        [self = shared_from_this(), response = std::move(response)] { self->deliver(response); });
    if (posted) return;
    Callback success, failure;
    finish(State::Cancelled, success, failure);
}

void HttpTask::deliver(const HttpResponse& response) {
    Callback success, failure;
    if (!finish(State::Delivered, success, failure)) return;
    const Callback& callback = response.succeeded() ? success : failure;
    if (callback) callback(response);
    // Ended after the callback, so a request started inside it has begun its own activity before
    // this one goes.
    RunLoop::main().endActivity(generation_);
}
