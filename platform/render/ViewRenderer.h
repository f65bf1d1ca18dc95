#pragma once

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/Geometry.h"

typedef struct _cairo cairo_t;
class FontBook;
class UIColor;
class UIFont;
class UIImage;
class UIView;

// A part of the picture that moves on by itself: when it next changes (run-loop time) and
// where, in the surface's pixels.
struct MovingPart {
    double time = 0;
    CGRect area;
};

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
    // time, infinity when nothing drawn moves, and movingParts() where each of them shows.
    void changesAt(double time);
    double nextChange() const { return nextChange_; }
    const std::vector<MovingPart>& movingParts() const { return moving_; }
    const FontBook& fonts() const { return fonts_; }

    // Pieces the screen renderer and the view kinds share.
    void fillRounded(const CGRect& rect, double radius, const UIColor& color);
    void drawImage(const UIImage& image, const CGRect& rect);
    // Text in lines within a box, as a label lays it out (numberOfLines 0: as many as fit).
    // A moving text's lines are drawn from pictures kept between frames.
    void drawText(const std::string& text, const UIFont& font, const UIColor& color,
                  const CGRect& box, int alignment, int numberOfLines, int lineBreakMode,
                  bool moving = false);

  private:
    void drawTree(const UIView& view);
    // Whether the view's own drawing lies wholly outside the area being drawn.
    bool outsideClip(const UIView& view) const;
    // The box in the surface's pixels around a rectangle of the current coordinates.
    CGRect deviceBox(const CGRect& rect) const;
    void drawLayerBack(const UIView& view);
    void drawContent(const UIView& view);
    void drawBorder(const UIView& view);
    void drawSubviews(const UIView& view);

    cairo_t* cr_;
    const FontBook& fonts_;
    double nextChange_ = std::numeric_limits<double>::infinity();
    std::vector<MovingPart> moving_;
    // The view being painted, and the part of the surface its clipping superviews show.
    const UIView* painting_ = nullptr;
    CGRect visible_{{-1e9, -1e9}, {2e9, 2e9}};
};
