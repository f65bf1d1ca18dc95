#pragma once

#include <string>
#include <vector>

#include "platform/uikit/Geometry.h"
#include "platform/uikit/UIFont.h"

// A text as a box shows it: the lines drawn, and whether any of the text is left out (lines
// that do not fit, a line cut with "…" or clipped at the box's edge).
struct TextBlock {
    std::vector<std::string> lines;
    bool cut = false;
};

// How a text is fitted into a box, for the drawing and for those who ask what is drawn. Every
// step takes the widths of the characters once and searches them, so the time is linear in
// the text.
class TextLayout {
  public:
    // numberOfLines 0: as many lines as fit the height; 1: the text's first line, unwrapped.
    static TextBlock layOut(const std::string& text, const UIFont& font, CGSize box,
                            int numberOfLines, NSLineBreakMode mode);
    // The line cut down to the width with "…" at its end, or at its start (head); "" when not
    // even "…" fits.
    static std::string truncated(const UIFont& font, const std::string& line, double width,
                                 bool head);
    // The point size at which the text's first line fits the width, not below minimumSize
    // and not above the font's own size.
    static double fittingSize(const UIFont& font, const std::string& text, double width,
                              double minimumSize);
};
