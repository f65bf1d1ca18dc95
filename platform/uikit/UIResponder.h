#pragma once

#include <memory>

#include "platform/uikit/NSObject.h"

// An object in the responder chain; one of them at a time is the first responder.
class UIResponder : public NSObject {
  public:
    virtual UIResponder* nextResponder() const { return nullptr; }

    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;

    static std::shared_ptr<UIResponder> currentFirstResponder();
    // For tests and fresh launches.
    static void clearFirstResponder();

  protected:
    // Used by subclasses that run their own checks around taking and giving up first place.
    void takeFirstPlace();
    void giveUpFirstPlace();
};
