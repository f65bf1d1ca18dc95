/*
 * Paints a view and its subviews into a cairo context by recursion. drawTree places a view, then
 * paints its shadow and background, its content, its subviews and last its border, and
 * drawSubviews calls back into drawTree. The context's matrix and clip hold the current view's
 * coordinates, so the helpers depend on being called at the right point between save and restore.
 * Beside cairo's state, visible_ and painting_ follow the recursion, so that a painter calling
 * changesAt gets its time recorded with the pixels its view covers.
 */
#include "platform/render/ViewRenderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/render/FontBook.h"
#include "platform/render/ViewPainters.h"
#include "platform/uikit/TextLayout.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIView.h"

namespace {

// Adds to the current path without painting it. The radius is held to half the shorter side so
// that the arcs cannot overlap: a 100 by 20 box with radius 30 gets 10, a pill. Without a positive
// radius it is a plain rectangle.
void roundedPath(cairo_t* cr, const CGRect& r, double radius) {
    radius = std::min({geometry_bounds::length(radius), r.size.width / 2, r.size.height / 2});
    if (radius <= 0) {
        cairo_rectangle(cr, r.minX(), r.minY(), r.size.width, r.size.height);
        return;
    }
    // Without a new sub-path cairo would join any current point to the first arc with a line.
    cairo_new_sub_path(cr);
    // With y pointing down, growing angles run clockwise, from the top right corner round to the
    // top left; cairo adds the straight sides between the arcs.
    cairo_arc(cr, r.maxX() - radius, r.minY() + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, r.maxX() - radius, r.maxY() - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, r.minX() + radius, r.maxY() - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, r.minX() + radius, r.minY() + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void setColor(cairo_t* cr, const UIColor& c) {
    cairo_set_source_rgba(cr, c.red(), c.green(), c.blue(), c.alpha());
}

// Within the drawable bounds: a view's size may be anything its owner set.
CGRect localBounds(const UIView& view) {
    // The origin is dropped on purpose: a view's own drawing starts at (0, 0), and a scrolled
    // origin moves only its subviews.
    return geometry_bounds::rect({{0, 0}, view.bounds().size});
}

// Straight RGBA to cairo's premultiplied native-endian ARGB.
cairo_surface_t* surfaceOf(const Bitmap& bitmap) {
    // The caller owns the surface and must destroy it.
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.height);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    // The stride is in bytes and may be larger than four times the width, so rows are found
    // through it.
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < bitmap.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < bitmap.width; ++x) {
            const std::uint8_t* p =
                &bitmap.rgba[(static_cast<std::size_t>(y) * bitmap.width + x) * 4];
            std::uint32_t a = p[3];
            // Integer division rounds down: a red of 200 at alpha 128 is stored as 100.
            std::uint32_t r = p[0] * a / 255, g = p[1] * a / 255, b = p[2] * a / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    // Tells cairo that the pixels were changed behind its back.
    cairo_surface_mark_dirty(surface);
    return surface;
}

// How far beyond its bounds a view's own drawing may reach: its shadow, smoothed edges.
double reachBeyondBounds(const UIView& view) {
    // The larger offset counts for all four sides: shadow radius 4 with offset (0, -3) gives 2 + 4
    // + 3 = 9.
    const ViewLayer& layer = view.layer();
    double reach = 2;
    if (layer.shadowOpacity > 0) {
        using namespace geometry_bounds;
        reach += clamped(layer.shadowRadius, 0, kMaxShadowRadius) +
                 std::max(std::abs(coordinate(layer.shadowOffset.width)),
                          std::abs(coordinate(layer.shadowOffset.height)));
    }
    return reach;
}

}  // namespace

ViewRenderer::ViewRenderer(cairo_t* cr) : cr_(cr), fonts_(*FontBook::shared()) {}

void ViewRenderer::draw(const UIView& view) {
    drawTree(view);
}

// The area is known only while drawContent has a view in painting_, when the matrix is still that
// view's own. A view wholly clipped away adds no moving part, though its time still counts for
// nextChange_.
void ViewRenderer::changesAt(double time) {
    nextChange_ = std::min(nextChange_, time);
    if (!painting_) return;
    CGRect area = deviceBox(localBounds(*painting_)).intersection(visible_);
    if (!area.isEmpty()) moving_.push_back({time, area});
}

// All four corners are needed, as a rotation can make any of them the extreme: a 10 by 10 square
// turned by 45 degrees gets a box about 14.1 wide.
CGRect ViewRenderer::deviceBox(const CGRect& r) const {
    double xs[4] = {r.minX(), r.maxX(), r.minX(), r.maxX()};
    double ys[4] = {r.minY(), r.minY(), r.maxY(), r.maxY()};
    for (int i = 0; i < 4; ++i) cairo_user_to_device(cr_, &xs[i], &ys[i]);
    auto [x0, x1] = std::minmax({xs[0], xs[1], xs[2], xs[3]});
    auto [y0, y1] = std::minmax({ys[0], ys[1], ys[2], ys[3]});
    return CGRectMake(x0, y0, x1 - x0, y1 - y0);
}

// cairo gives the clip in user coordinates, so this holds only once the view's transform is on the
// context.
bool ViewRenderer::outsideClip(const UIView& view) const {
    double x0, y0, x1, y1;
    cairo_clip_extents(cr_, &x0, &y0, &x1, &y1);
    const double reach = reachBeyondBounds(view);
    CGRect box = localBounds(view);
    return box.maxX() + reach <= x0 || box.minX() - reach >= x1 || box.maxY() + reach <= y0 ||
           box.minY() - reach >= y1;
}

void ViewRenderer::drawTree(const UIView& view) {
    if (view.isHidden() || view.alpha() < 0.01) return;
    cairo_save(cr_);
    CGSize size = localBounds(view).size;
    const CGAffineTransform& t = view.transform();
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, t.a, t.b, t.c, t.d, t.tx, t.ty);
    // A transform that cannot be inverted (a scale of 0) shows nothing, and would put the
    // whole drawing in an error state.
    cairo_matrix_t inverse = matrix;
    if (cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS) {
        cairo_restore(cr_);
        return;
    }
    // Points pass through these three steps last to first: the middle of the view goes to the
    // origin, is transformed there, then moves to the centre. A 100 by 40 view centred at (200,
    // 100) has its top left at (150, 80) when not transformed.
    cairo_translate(cr_, geometry_bounds::coordinate(view.center().x),
                    geometry_bounds::coordinate(view.center().y));
    cairo_transform(cr_, &matrix);
    cairo_translate(cr_, -size.width / 2, -size.height / 2);
    // Outside the area being drawn: only subviews it does not clip may still reach into it.
    const bool outside = outsideClip(view);
    if (outside && (view.clipsToBounds() || view.subviews().empty())) {
        cairo_restore(cr_);
        return;
    }
    const CGRect visible = visible_;
    // Narrowed after the early returns, so only the end of the method has to put it back.
    if (view.clipsToBounds()) visible_ = deviceBox(localBounds(view)).intersection(visible_);
    const double alpha = view.alpha() * ViewPainters::stateAlpha(view);
    bool group = alpha < 0.999;
    // Drawn at full strength into a group and faded once, so overlapping subviews do not show
    // through one another.
    if (group) cairo_push_group(cr_);
    // Comes before the clip, which would cut off the shadow outside the bounds.
    if (!outside) drawLayerBack(view);
    cairo_save(cr_);
    if (view.clipsToBounds()) {
        roundedPath(cr_, localBounds(view), view.layer().cornerRadius);
        cairo_clip(cr_);
    }
    if (!outside) drawContent(view);
    drawSubviews(view);
    cairo_restore(cr_);
    // The inner restore has lifted the clip, and the border goes over the subviews.
    if (!outside) drawBorder(view);
    if (group) {
        cairo_pop_group_to_source(cr_);
        cairo_paint_with_alpha(cr_, alpha);
    }
    visible_ = visible;
    cairo_restore(cr_);
}

void ViewRenderer::drawLayerBack(const UIView& view) {
    const ViewLayer& layer = view.layer();
    CGRect box = localBounds(view);
    bool opaqueBack = view.backgroundColor() && view.backgroundColor()->alpha() > 0;
    if (layer.shadowOpacity > 0 && opaqueBack) {
        // A soft edge from a few widening, faint copies of the shape.
        UIColor shadow = layer.shadowColor ? *layer.shadowColor : UIColor(0, 0, 0, 1);
        using namespace geometry_bounds;
        const double radius = clamped(layer.shadowRadius, 0, kMaxShadowRadius);
        const CGPoint offset{coordinate(layer.shadowOffset.width),
                             coordinate(layer.shadowOffset.height)};
        // Radius 3 with opacity 0.5 and an opaque colour gives four copies, grown by 3, 2, 1 and
        // 0, at 0.125 each; where all overlap they add up to about 0.41.
        int steps = std::max(1, static_cast<int>(std::ceil(radius)));
        for (int i = steps; i >= 0; --i) {
            CGRect r{{box.minX() + offset.x - i, box.minY() + offset.y - i},
                     {box.size.width + 2 * i, box.size.height + 2 * i}};
            UIColor faint(shadow.red(), shadow.green(), shadow.blue(),
                          shadow.alpha() * layer.shadowOpacity / (steps + 1));
            fillRounded(r, layer.cornerRadius + i, faint);
        }
    }
    if (opaqueBack) fillRounded(box, layer.cornerRadius, *view.backgroundColor());
}

void ViewRenderer::drawContent(const UIView& view) {
    // Put back afterwards rather than cleared, so a nested draw does not lose the outer view.
    const UIView* outer = painting_;
    painting_ = &view;
    ViewPainters::paint(*this, view);
    painting_ = outer;
}

void ViewRenderer::drawBorder(const UIView& view) {
    const ViewLayer& layer = view.layer();
    const double borderWidth = geometry_bounds::length(layer.borderWidth);
    if (borderWidth <= 0) return;
    // A stroke lies half on each side of its path, so the path is moved in: width 2 on a 100 wide
    // box runs from 1 to 99 and paints 0 to 100. The corner radius shrinks by the same amount to
    // keep the outer edge's curve.
    double inset = borderWidth / 2;
    CGRect box = localBounds(view);
    CGRect r{{inset, inset}, {box.size.width - 2 * inset, box.size.height - 2 * inset}};
    roundedPath(cr_, r, std::max(0.0, layer.cornerRadius - inset));
    setColor(cr_, layer.borderColor ? *layer.borderColor : UIColor(0, 0, 0, 1));
    cairo_set_line_width(cr_, borderWidth);
    cairo_stroke(cr_);
}

void ViewRenderer::drawSubviews(const UIView& view) {
    const CGRect& bounds = view.bounds();
    cairo_save(cr_);
    // An origin of (0, 50) moves the subviews up by 50.
    cairo_translate(cr_, -bounds.origin.x, -bounds.origin.y);
    for (const auto& subview : view.subviews()) {
        // A clipping view (a scrolled list) skips what lies outside what it shows.
        if (view.clipsToBounds() && subview->transform().isIdentity() &&
            !subview->frame().intersects(bounds))
            continue;
        drawTree(*subview);
    }
    cairo_restore(cr_);
}

void ViewRenderer::fillRounded(const CGRect& rect, double radius, const UIColor& color) {
    roundedPath(cr_, rect, radius);
    setColor(cr_, color);
    cairo_fill(cr_);
}

void ViewRenderer::drawImage(const UIImage& image, const CGRect& rect) {
    const auto& bitmap = image.bitmap();
    if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0 || rect.isEmpty()) return;
    // Converted at the first draw and kept with the image, whose shared pointer destroys the
    // surface when the last reference goes.
    if (!image.drawing())
        image.setDrawing(std::shared_ptr<void>(surfaceOf(*bitmap), [](void* kept) {
            cairo_surface_destroy(static_cast<cairo_surface_t*>(kept));
        }));
    auto* surface = static_cast<cairo_surface_t*>(image.drawing().get());
    cairo_save(cr_);
    cairo_rectangle(cr_, rect.minX(), rect.minY(), rect.size.width, rect.size.height);
    cairo_clip(cr_);
    cairo_translate(cr_, rect.minX(), rect.minY());
    // Stretches to fill the box without keeping proportions: 50 by 50 pixels in a 100 by 25 box
    // scale by 2 and 0.5.
    cairo_scale(cr_, rect.size.width / bitmap->width, rect.size.height / bitmap->height);
    // Must follow the scale, since cairo fixes a source to the matrix in force when it is set; the
    // filter belongs to that source and so comes after it.
    cairo_set_source_surface(cr_, surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void ViewRenderer::drawText(const std::string& text, const UIFont& font, const UIColor& color,
                            const CGRect& given, int alignment, int numberOfLines,
                            int lineBreakMode, bool moving) {
    const CGRect box = geometry_bounds::rect(given);
    if (text.empty() || box.isEmpty()) return;
    const TextBlock block = TextLayout::layOut(text, font, box.size, numberOfLines,
                                               static_cast<NSLineBreakMode>(lineBreakMode));
    const double lineHeight = font.lineHeight();
    // Centres the block vertically: two lines of 20 in a box 100 high start 30 down. A block
    // taller than the box starts above it and is clipped equally at top and bottom.
    double y = box.minY() + (box.size.height - lineHeight * block.lines.size()) / 2;
    cairo_save(cr_);
    cairo_rectangle(cr_, box.minX(), box.minY(), box.size.width, box.size.height);
    cairo_clip(cr_);
    setColor(cr_, color);
    for (const auto& line : block.lines) {
        double width = font.widthOfText(line);
        double x = box.minX();
        // 1 centres and 2 aligns right; other values stay at the left edge.
        if (alignment == 1) x += (box.size.width - width) / 2;
        if (alignment == 2) x += box.size.width - width;
        if (moving)
            fonts_.drawKeptLine(cr_, font, line, color, x, y);
        else
            fonts_.drawLine(cr_, font, line, x, y);
        y += lineHeight;
    }
    cairo_restore(cr_);
}
