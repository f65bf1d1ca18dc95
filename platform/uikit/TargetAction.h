#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/uikit/NSObject.h"

// A target held weakly and the action to send it, as controls, gesture recognizers and bar
// button items keep them.
class TargetAction {
  public:
    using Invoke = std::function<void(NSObject& target, const id& sender)>;

    TargetAction(std::weak_ptr<NSObject> target, Invoke invoke)
        : target_(std::move(target)), invoke_(std::move(invoke)) {}

    template <class T>
    static TargetAction member(const std::shared_ptr<T>& target, void (T::*method)(const id&)) {
        return TargetAction(std::static_pointer_cast<NSObject>(target),
                            [method](NSObject& t, const id& sender) {
                                if (auto* typed = dynamic_cast<T*>(&t)) (typed->*method)(sender);
                            });
    }
    template <class T>
    static TargetAction member(const std::shared_ptr<T>& target, void (T::*method)()) {
        return TargetAction(std::static_pointer_cast<NSObject>(target),
                            [method](NSObject& t, const id&) {
                                if (auto* typed = dynamic_cast<T*>(&t)) (typed->*method)();
                            });
    }

    // Sends the action unless the target is gone; true when it was sent.
    bool send(const id& sender) const {
        auto target = target_.lock();
        if (!target) return false;
        invoke_(*target, sender);
        return true;
    }
    bool targets(const NSObject* object) const { return target_.lock().get() == object; }

  private:
    std::weak_ptr<NSObject> target_;
    Invoke invoke_;
};
