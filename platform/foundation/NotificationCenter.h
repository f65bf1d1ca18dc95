#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"

struct Notification {
    std::string name;
    const void* object = nullptr;  // the sender, as an identity
    json userInfo;                 // a JSON object, or null
};

// Named broadcasts within the process. Posting runs the matching blocks synchronously on the
// calling thread, in the order they were added. Changes made by a block during a post apply to
// later posts, except that a removed observer not yet reached is not called.
class NotificationCenter {
  public:
    using Block = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    // Observe `name` from `sender`, or from any sender when sender is nullptr; an empty name
    // observes every name. `observer` is only an identity for removal; a block that refers to
    // a short-lived object captures a weak_ptr.
    void addObserver(const void* observer, const std::string& name, const void* sender,
                     Block block);
    // All observations of the observer.
    void removeObserver(const void* observer);
    // Its observations of the name (every name when empty) from the sender (any when nullptr).
    void removeObserver(const void* observer, const std::string& name,
                        const void* sender = nullptr);
    void post(const std::string& name, const void* sender = nullptr,
              const json& userInfo = nullptr);
    // Posted from the main run loop's idle phase.
    void postWhenIdle(const std::string& name, const void* sender = nullptr,
                      const json& userInfo = nullptr);
    // For tests.
    void removeAll();

  private:
    struct Observation {
        const void* observer;
        std::string name;
        const void* sender;
        Block block;
        std::atomic<bool> removed{false};
    };
    using Entry = std::shared_ptr<Observation>;

    void removeWhere(const std::function<bool(const Observation&)>& matches);

    std::mutex mutex_;
    std::vector<Entry> observations_;
};
