#pragma once

#include <functional>
#include <mutex>

// Runs the task on the main run loop, from any thread.
void dispatchAsyncMain(std::function<void()> task);
// Runs the job on the global background queue.
void dispatchAsyncBackground(std::function<void()> job);
// Runs the initialisation once for the flag, whichever thread comes first.
void dispatchOnce(std::once_flag& flag, const std::function<void()>& init);
