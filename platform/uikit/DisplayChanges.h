#pragma once

#include <concepts>
#include <cstdint>
#include <memory>

// Counts the changes to what the screen shows: a property that drawing reads set to a new
// value on a view in a window, the tree changed, a panel or the keyboard come or gone. A
// window draws a frame only when the count moved since its last one, so a still screen costs
// no drawing. Marking is one atomic increment.
class DisplayChanges {
  public:
    static void mark();
    static std::uint64_t count();

    // Whether a new value shows the same as the old: colours and fonts by value, other shared
    // objects (images, views) by identity.
    template <class T>
    static bool same(const T& a, const T& b) {
        return a == b;
    }
    template <class T>
    static bool same(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
        if (a == b) return true;
        if constexpr (std::equality_comparable<T>) {
            return a && b && *a == *b;
        } else {
            return false;
        }
    }
};
