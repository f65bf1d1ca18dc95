#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/uikit/Geometry.h"

// The changes to what the screen shows: a property that drawing reads set to a new value on a
// view on screen, the tree changed, a panel or the keyboard come or gone. Each change counts,
// and marks the area it touched (in the window's points) or the whole screen. A window draws
// a frame only when the count moved since its last one, and then only the marked areas, so a
// still screen costs no drawing and a moving strip costs its strip.
class DisplayChanges {
  public:
    // What was marked since the last take.
    struct Damage {
        bool whole = false;
        std::vector<CGRect> areas;
        bool empty() const { return !whole && areas.empty(); }
    };

    // The whole screen changed.
    static void mark();
    // This area of the screen (window coordinates) changed.
    static void mark(const CGRect& area);
    static std::uint64_t count();
    // Hands over what was marked and starts afresh.
    static Damage take();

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
