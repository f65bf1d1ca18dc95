/*
 * Holds the one process-wide change counter; its relaxed atomics order no other memory.
 */
#include "platform/uikit/DisplayChanges.h"

#include <atomic>

namespace {
std::atomic<std::uint64_t> changes{0};
}  // namespace

void DisplayChanges::mark() {
    changes.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t DisplayChanges::count() {
    return changes.load(std::memory_order_relaxed);
}
