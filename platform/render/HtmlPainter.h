#pragma once

#include <memory>
#include <string>

#include "platform/uikit/Geometry.h"

typedef struct _cairo cairo_t;
class HtmlImages;

// Draws an HTML text laid out by litehtml with the fonts the screens use: text, background
// colours, solid borders and list markers; the pictures that have arrived scaled into their
// boxes, the others as grey boxes of their size. The page is drawn at a width, shifted up by the
// scroll offset, within a box.
class HtmlPainter {
  public:
    static void draw(cairo_t* cr, const std::string& html, double width, CGPoint offset,
                     CGSize visible, std::shared_ptr<const HtmlImages> images = nullptr);
};
