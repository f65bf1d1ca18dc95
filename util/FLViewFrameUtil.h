#pragma once

class UIView;

// Moves one edge or changes one size of a view's frame and gives back the new far edge,
// truncated, so that a page can stack its parts top to bottom.
class FLViewFrameUtil {
  public:
    // origin.y = top; gives top + height.
    static int setTop(int top, UIView& view);
    // origin.x = left; gives left + width.
    static int setLeft(int left, UIView& view);
    // size.height = height; gives origin.y + height.
    static int setHeight(int height, UIView& view);
};
