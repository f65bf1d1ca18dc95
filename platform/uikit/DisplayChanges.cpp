/*
 * Gathers what changed on screen until a window collects it. Marks add to one shared damage record
 * under a mutex, and a separate atomic counts them, so polling the count takes no lock. Taking the
 * damage empties the record but leaves the count alone.
 */
#include "platform/uikit/DisplayChanges.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace {

// Beyond this many separate areas one box around them all is drawn instead.
constexpr std::size_t kMostAreas = 16;

std::atomic<std::uint64_t> changes{0};

struct Marked {
    std::mutex mutex;
    DisplayChanges::Damage damage;
};

Marked& marked() {
    static Marked kept;
    return kept;
}

// The box starts empty, and a union ignores empty boxes, so the origin is not drawn in.
CGRect boxAround(const std::vector<CGRect>& areas) {
    CGRect box;
    for (const CGRect& r : areas) box = box.unionWith(r);
    return box;
}

}  // namespace

void DisplayChanges::mark() {
    Marked& m = marked();
    {
        std::lock_guard lock(m.mutex);
        m.damage.whole = true;
        m.damage.areas.clear();
    }
    changes.fetch_add(1, std::memory_order_relaxed);
}

void DisplayChanges::mark(const CGRect& area) {
    Marked& m = marked();
    {
        std::lock_guard lock(m.mutex);
        auto& areas = m.damage.areas;
        // A covered area leaves the list as it is, yet still counts as a change below.
        const bool covered =
            m.damage.whole || std::any_of(areas.begin(), areas.end(),
                                          [&](const CGRect& r) { return r.encloses(area); });
        if (!covered) {
            std::erase_if(areas, [&](const CGRect& r) { return area.encloses(r); });
            areas.push_back(area);
            // The seventeenth area folds the list into one box.
            if (areas.size() > kMostAreas) areas = {boxAround(areas)};
        }
    }
    changes.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t DisplayChanges::count() {
    return changes.load(std::memory_order_relaxed);
}

DisplayChanges::Damage DisplayChanges::take() {
    Marked& m = marked();
    std::lock_guard lock(m.mutex);
    Damage taken = std::move(m.damage);
    // A move leaves the old flag set, so the record is reset explicitly.
    m.damage = Damage();
    return taken;
}
