#pragma once

#include <string>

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
    // size.width = width; gives origin.x + width.
    static int setWidth(int width, UIView& view);
    // The height of the text wrapped at words within the width, in the system font of the size.
    static int getLabHeight(const std::string& text, int fontSize, int width);
    // Rounds the view's corners by 4 and clips to them; the radius given is not used.
    static void setCornerRadius(int radius, UIView& view);
};
