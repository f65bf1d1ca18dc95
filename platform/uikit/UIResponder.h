#pragma once

#include <memory>

#include "platform/uikit/NSObject.h"
#include "platform/uikit/UITouch.h"

class UIEvent;

// An object in the responder chain; one of them at a time is the first responder.
class UIResponder : public NSObject {
  public:
    virtual UIResponder* nextResponder() const { return nullptr; }

    // Touches that no control or recognizer took travel up the responder chain: a responder
    // that does not handle them passes them to its next responder (a screen's background
    // touch reaches the screen).
    virtual void touchesBegan(const UITouches& touches, const UIEvent* event);
    virtual void touchesMoved(const UITouches& touches, const UIEvent* event);
    virtual void touchesEnded(const UITouches& touches, const UIEvent* event);
    virtual void touchesCancelled(const UITouches& touches, const UIEvent* event);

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
