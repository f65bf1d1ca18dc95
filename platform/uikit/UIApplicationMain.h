#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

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

// Makes the application and its delegate of the named class, launches it and runs the main
// run loop. With "--script FILE" among the arguments, runs the automation script instead and
// returns its outcome. principalClassName is accepted for the framework's shape; only the
// platform's application class exists.
int UIApplicationMain(int argc, char** argv, const char* principalClassName,
                      const char* delegateClassName);
