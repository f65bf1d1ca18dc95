#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

// One request in flight. It counts as one activity of the main run loop (begun by whoever
// starts it) until its outcome has been delivered there or it was cancelled; the callbacks run
// on the main thread, exactly one of them, once. A cancelled task delivers nothing and releases
// its callbacks, also when its answer is already on the way. A task belongs to the run loop's
// generation it was made in: after a reset of the loop its outcome is dropped, never delivered
// into the work that came after.
class HttpTask : public std::enable_shared_from_this<HttpTask> {
  public:
    using Callback = std::function<void(const HttpResponse&)>;

    HttpTask(HttpRequest request, Callback success, Callback failure);

    const HttpRequest& request() const { return request_; }

    // From any thread; nothing is delivered afterwards.
    void cancel();
    bool isCancelled() const { return state_ == State::Cancelled; }
    bool isFinished() const { return state_ != State::Pending; }

    // The network side hands the outcome over from its own thread; it is delivered on the main
    // run loop unless the task is cancelled first.
    void complete(HttpResponse response);

  private:
    enum class State { Pending, Delivered, Cancelled };

    // Moves the task out of Pending; false when it had already left.
    bool finish(State state, Callback& success, Callback& failure);
    void deliver(const HttpResponse& response);

    const HttpRequest request_;
    const std::uint64_t generation_;
    std::mutex mutex_;
    Callback success_;
    Callback failure_;
    std::atomic<State> state_{State::Pending};
};
