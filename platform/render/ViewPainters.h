#pragma once

class UIView;
class ViewRenderer;

// What each kind of view shows inside its background and above it its subviews: one painter
// per kind, the most derived kind that matches first.
class ViewPainters {
  public:
    static void paint(ViewRenderer& renderer, const UIView& view);
};
