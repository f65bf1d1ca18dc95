#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/uikit/UIApplicationDelegate.h"

// Application delegate classes by name, so that the program entry and the automation can make
// the delegate the way the framework does: from its class name.
class ApplicationDelegates {
  public:
    using Factory = std::function<std::shared_ptr<UIApplicationDelegate>()>;

    static void add(const std::string& className, Factory factory);
    template <class T>
    static void add(const std::string& className) {
        add(className, [] { return std::make_shared<T>(); });
    }
    static std::shared_ptr<UIApplicationDelegate> make(const std::string& className);
};
