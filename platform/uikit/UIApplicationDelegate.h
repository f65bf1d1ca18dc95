#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Json.h"

class UIApplication;

// What the application tells its delegate. Every callback is optional; the defaults do what an
// absent method does.
class UIApplicationDelegate {
  public:
    virtual ~UIApplicationDelegate() = default;

    virtual bool didFinishLaunchingWithOptions(const std::shared_ptr<UIApplication>&, const json&) {
        return true;
    }
    virtual void applicationWillResignActive(const std::shared_ptr<UIApplication>&) {}
    virtual void applicationDidEnterBackground(const std::shared_ptr<UIApplication>&) {}
    virtual void applicationWillEnterForeground(const std::shared_ptr<UIApplication>&) {}
    virtual void applicationDidBecomeActive(const std::shared_ptr<UIApplication>&) {}
    virtual void applicationWillTerminate(const std::shared_ptr<UIApplication>&) {}
    // Another app opens this one with a URL; the answer says whether it was taken.
    virtual bool openURL(const std::shared_ptr<UIApplication>&, const std::string& url,
                         const std::string& sourceApplication, const json& annotation) {
        (void)url, (void)sourceApplication, (void)annotation;
        return false;
    }
};
