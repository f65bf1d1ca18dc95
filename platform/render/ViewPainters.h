#pragma once

class UIView;
class ViewRenderer;

// What each kind of view shows inside its background and above it its subviews: one painter
// per kind, the most derived kind that matches first.
class ViewPainters {
  public:
    static void paint(ViewRenderer& renderer, const UIView& view);
    // The opacity the view's state adds to its alpha: a disabled button without a look of
    // its own is drawn dimmed, as the phone's are.
    static double stateAlpha(const UIView& view);
};
