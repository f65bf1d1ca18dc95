#pragma once

class UIView;

// What covers a view for a moment (a message panel, a toast) must read upright, however the
// views it is added to stand: while the status bar is in landscape, a view added to one that
// is not turned with the screen (the window, a navigation controller's view) is turned itself.
class UprightTurn {
  public:
    // The quarter turn, in radians, the view needs within the parent to stand upright.
    static double needed(const UIView& parent);
    // Turns the view to cover the parent's bounds upright: its bounds the parent's, long
    // side across when turned, centred on the parent.
    static void cover(UIView& view, const UIView& parent);
    // Turns the view upright and centres it on the parent, keeping its size.
    static void centre(UIView& view, const UIView& parent);
};
