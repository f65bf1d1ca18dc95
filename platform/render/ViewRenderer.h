#pragma once

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "platform/uikit/Geometry.h"

typedef struct _cairo cairo_t;
class FontBook;
class UIColor;
class UIFont;
class UIImage;
class UIView;

// Draws a tree of views with cairo, in the coordinates of the view it starts from: geometry,
// transforms about the centre, alpha as a group, background, corner radius, clipping, shadow
// and border of the layer, then what each kind of view shows, then the subviews in z-order.
class ViewRenderer {
  public:
    explicit ViewRenderer(cairo_t* cr);

    // Draws the view with its frame placed as in its superview.
    void draw(const UIView& view);

    cairo_t* context() const { return cr_; }

    // A view whose picture moves with time (a spinning indicator, an animating image view)
    // tells when it next changes, on the run loop's clock; nextChange() is the earliest such
    // time, infinity when nothing drawn moves.
    void changesAt(double time) { nextChange_ = std::min(nextChange_, time); }
    double nextChange() const { return nextChange_; }
    const FontBook& fonts() const { return fonts_; }

    // Pieces the screen renderer and the view kinds share.
    void fillRounded(const CGRect& rect, double radius, const UIColor& color);
    void drawImage(const UIImage& image, const CGRect& rect);
    // Text in lines within a box, as a label lays it out (numberOfLines 0: as many as fit).
    void drawText(const std::string& text, const UIFont& font, const UIColor& color,
                  const CGRect& box, int alignment, int numberOfLines, int lineBreakMode);

  private:
    void drawTree(const UIView& view);
    void drawLayerBack(const UIView& view);
    void drawContent(const UIView& view);
    void drawBorder(const UIView& view);
    void drawSubviews(const UIView& view);

    cairo_t* cr_;
    const FontBook& fonts_;
    double nextChange_ = std::numeric_limits<double>::infinity();
};
