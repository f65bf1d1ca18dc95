#pragma once

#include "platform/foundation/Json.h"
#include "platform/uikit/Geometry.h"

// The on-screen keyboard. It appears when a text input becomes first responder and goes when
// the last one resigns; only these real changes post the will/did show and hide notifications,
// with the keyboard's end frame (screen coordinates) and the animation's duration. Handing
// first place from one input to another keeps the keyboard up and posts nothing. Frames in the
// user info are [x, y, width, height].
class Keyboard {
  public:
    static constexpr double kAnimationDuration = 0.25;
    static constexpr double kPortraitHeight = 216;
    static constexpr double kLandscapeHeight = 162;

    static constexpr const char* kWillShow = "UIKeyboardWillShowNotification";
    static constexpr const char* kDidShow = "UIKeyboardDidShowNotification";
    static constexpr const char* kWillHide = "UIKeyboardWillHideNotification";
    static constexpr const char* kDidHide = "UIKeyboardDidHideNotification";
    static constexpr const char* kFrameBegin = "UIKeyboardFrameBeginUserInfoKey";
    static constexpr const char* kFrameEnd = "UIKeyboardFrameEndUserInfoKey";
    static constexpr const char* kDuration = "UIKeyboardAnimationDurationUserInfoKey";
    static constexpr const char* kCurve = "UIKeyboardAnimationCurveUserInfoKey";

    // What a notification's user info tells: the end frame (empty when missing) and the
    // animation's duration (0 when missing).
    static CGRect endFrame(const json& userInfo);
    static double duration(const json& userInfo);

    static bool isShown();
    // The frame of the keyboard when it is up (it is the same while it is down, below the
    // screen's bottom edge).
    static CGRect shownFrame();
    static CGRect hiddenFrame();
    // The screen as the status bar's orientation shows it, and the keyboard's height there.
    static CGSize interfaceSize();
    static double height();

    static void show();
    static void hide();
    // Dropped without notifications, for fresh launches and tests.
    static void reset();

    // While one is alive, a resigning input does not take the keyboard down.
    class Handover {
      public:
        Handover();
        ~Handover();
        Handover(const Handover&) = delete;
        Handover& operator=(const Handover&) = delete;
    };
    static bool inHandover();
};
