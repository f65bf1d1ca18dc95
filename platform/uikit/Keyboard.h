#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/uikit/Geometry.h"
#include "platform/uikit/KeyboardLayout.h"

// The on-screen keyboard. It appears when a text input becomes first responder and goes when
// the last one resigns, posting the will/did show and hide notifications with the keyboard's
// end frame (screen coordinates) and the animation's duration. Handing first place from one
// input to another keeps the keyboard up and announces it again, will and did show, so that a
// screen moving for the input being edited moves for the new one. Frames in the user info are
// [x, y, width, height]. Its keys type into the first responder as a person's typing does.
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

    // Shown for the first responder, on the layer its keyboard type starts on.
    static void show();
    static void hide();
    // Dropped without notifications, for fresh launches and tests.
    static void reset();

    // The keys as they lie now, in the keyboard's (interface) coordinates.
    static std::vector<KeyboardLayout::Key> keys();
    static const KeyboardLayout::State& layoutState();
    // A point of the window in the keyboard's coordinates (turned with a landscape status bar).
    static CGPoint interfacePointOf(CGPoint windowPoint);
    // Whether the keyboard is up over the point (interface coordinates).
    static bool covers(CGPoint point);
    // The same for a point of the window.
    static bool coversWindowPoint(CGPoint windowPoint);
    // A touch at the point: true when it fell on the keyboard, which then pressed the key
    // there; such a touch reaches nothing under the keyboard.
    static bool tapAt(CGPoint point);
    static void press(const KeyboardLayout::Key& key);

    // Typing into the first responder, through its checks: text one character at a time,
    // delete backward, and return (a field's return key, a line break in a text view).
    static void typeText(const std::string& text);
    static void deleteBackward();
    static void pressReturn();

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
