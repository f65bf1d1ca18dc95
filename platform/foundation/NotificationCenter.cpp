/*
 * Keeps a list of observations under one mutex and runs the matching blocks on each post. Posting
 * copies shared pointers to the matches under the lock and calls them after releasing it, so an
 * entry outlives its removal while a post still holds it. Removal therefore does two things: it
 * takes the entry off the list and sets its removed flag, which a post in progress checks before
 * each call.
 */
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>
#include <utility>

#include "platform/foundation/RunLoop.h"

NotificationCenter& NotificationCenter::defaultCenter() {
    // Never destroyed: observers may still be removed while the process exits.
    static NotificationCenter* center = new NotificationCenter();
    return *center;
}

void NotificationCenter::addObserver(const void* observer, const std::string& name,
                                     const void* sender, Block block) {
    // An empty block is refused here, as calling it during a post would throw.
    if (!block) return;
    auto entry = std::make_shared<Observation>();
    entry->observer = observer;
    entry->name = name;
    entry->sender = sender;
    entry->block = std::move(block);
    std::lock_guard lock(mutex_);
    observations_.push_back(std::move(entry));
}

void NotificationCenter::removeObserver(const void* observer) {
    removeWhere([observer](const Observation& o) { return o.observer == observer; });
}

void NotificationCenter::removeObserver(const void* observer, const std::string& name,
                                        const void* sender) {
    removeWhere([&](const Observation& o) {
        return o.observer == observer && (name.empty() || o.name == name) &&
               (sender == nullptr || o.sender == sender);
    });
}

void NotificationCenter::removeAll() {
    removeWhere([](const Observation&) { return true; });
}

// The predicate runs with the mutex held, so it must not call back into the centre.
void NotificationCenter::removeWhere(const std::function<bool(const Observation&)>& matches) {
    // The removed entries are released outside the lock: their blocks' captures may post.
    std::vector<Entry> removed;
    {
        std::lock_guard lock(mutex_);
        // Stable, so that the remaining observers keep the order in which they were added.
        auto kept = std::stable_partition(observations_.begin(), observations_.end(),
                                          [&](const Entry& e) { return !matches(*e); });
        for (auto it = kept; it != observations_.end(); ++it) {
            (*it)->removed = true;
            removed.push_back(std::move(*it));
        }
        observations_.erase(kept, observations_.end());
    }
}

void NotificationCenter::post(const std::string& name, const void* sender, const json& userInfo) {
    // The name and the user info are copied once, and every block of this post gets the same
    // object.
    Notification notification{name, sender, userInfo};
    std::vector<Entry> matching;
    {
        std::lock_guard lock(mutex_);
        for (const auto& e : observations_) {
            bool nameMatches = e->name.empty() || e->name == name;
            bool senderMatches = e->sender == nullptr || e->sender == sender;
            if (nameMatches && senderMatches) matching.push_back(e);
        }
    }
    // Blocks run outside the lock so that they may add, remove and post.
    for (const auto& e : matching) {
        // Set by an earlier block or by another thread since the list was copied. A block that has
        // already started is not stopped.
        if (e->removed) continue;
        e->block(notification);
    }
}

void NotificationCenter::postWhenIdle(const std::string& name, const void* sender,
                                      const json& userInfo) {
    // The name and user info are copied into the task, as the caller's may be gone when it runs.
    // The sender stays a bare pointer, used only for comparison.
    RunLoop::main().postWhenIdle([this, name, sender, userInfo] { post(name, sender, userInfo); });
}
