/*
 * Composes the screen's picture: a black ground, the view tree turned to suit the status bar, then
 * the keyboard and the panels upright. paintPicture() does this both for whole surfaces and for
 * clipped areas, and the PNG and bitmap methods build on renderSurface(). Three coordinate spaces
 * meet here: portrait screen points, presented points after the turn, and pixels, which are
 * presented points times the scale. presentationMatrix() leads from the first to the second.
 */
#include "platform/render/ScreenRenderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/PanelLayout.h"
#include "platform/render/ViewRenderer.h"
#include "platform/uikit/AlertPanel.h"
#include "platform/uikit/Keyboard.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"

namespace {

const UIColor kTint = *UIColor::tintColor();
const UIColor kRed(0.9, 0.2, 0.2, 1);

// The title, message and button frames are relative to the box, hence the translation after the
// box is filled. Button titles are left to drawButtonTitles(), which alerts and sheets share.
void drawAlert(ViewRenderer& r, const PanelLayout& layout) {
    r.fillRounded(layout.box, 10, UIColor(0.97, 0.97, 0.97, 0.98));
    cairo_t* cr = r.context();
    cairo_save(cr);
    cairo_translate(cr, layout.box.minX(), layout.box.minY());
    UIFont title("System-Bold", 17, true), message("System", 14, false);
    UIColor black(0, 0, 0, 1);
    r.drawText(layout.title, title, black, layout.titleFrame, 1, 0, 0);
    r.drawText(layout.message, message, black, layout.messageFrame, 1, 0, 0);
    // Hairlines between the buttons.
    for (const auto& button : layout.buttons) {
        const CGRect& f = button.frame;
        r.fillRounded({f.origin, {f.size.width, 0.5}}, 0, UIColor(0.75, 0.75, 0.75, 1));
        // A button away from the left edge has a neighbour there and gets a line between them; one
        // that starts at 0 gets just the line along its top.
        if (f.minX() > 0)
            r.fillRounded({f.origin, {0.5, f.size.height}}, 0, UIColor(0.75, 0.75, 0.75, 1));
    }
    cairo_restore(cr);
}

void drawSheet(ViewRenderer& r, const PanelLayout& layout) {
    r.fillRounded(layout.box, 0, UIColor(0.85, 0.85, 0.87, 0.97));
    cairo_t* cr = r.context();
    cairo_save(cr);
    cairo_translate(cr, layout.box.minX(), layout.box.minY());
    r.drawText(layout.title, UIFont("System", 13, false), UIColor(0.45, 0.45, 0.45, 1),
               layout.titleFrame, 1, 0, 0);
    for (const auto& button : layout.buttons) r.fillRounded(button.frame, 8, UIColor(1, 1, 1, 1));
    cairo_restore(cr);
}

// Runs after the box and button backgrounds are painted, or they would cover the titles. The
// layout gives only frames and indexes; the titles are read from the panel.
void drawButtonTitles(ViewRenderer& r, const AlertPanel& panel, const PanelLayout& layout) {
    cairo_t* cr = r.context();
    cairo_save(cr);
    cairo_translate(cr, layout.box.minX(), layout.box.minY());
    for (const auto& button : layout.buttons) {
        UIFont font(button.cancel ? "System-Bold" : "System", 17, button.cancel);
        r.drawText(panel.buttonTitleAtIndex(button.index), font, button.destructive ? kRed : kTint,
                   button.frame, 1, 1, 5);
    }
    cairo_restore(cr);
}

void drawPanels(ViewRenderer& r, CGSize screen) {
    for (const auto& panel : AlertPanel::visiblePanels()) {
        // Each panel dims everything drawn before it, earlier panels included. With two up, the
        // screen beneath keeps 0.6 * 0.6 = 0.36 of its brightness.
        r.fillRounded({{0, 0}, screen}, 0, UIColor(0, 0, 0, 0.4));
        PanelLayout layout = PanelLayout::of(*panel, screen);
        if (layout.sheet)
            drawSheet(r, layout);
        else
            drawAlert(r, layout);
        drawButtonTitles(r, *panel, layout);
    }
}

// The keyboard where the phone's would be: its keys over a grey panel, letters on white caps,
// the other keys on darker ones.
void drawKeyboard(ViewRenderer& r) {
    if (!Keyboard::isShown()) return;
    r.fillRounded(Keyboard::shownFrame(), 0, UIColor(0.82, 0.84, 0.87, 1));
    const bool shifted = Keyboard::layoutState().shifted;
    const UIColor letterCap(1, 1, 1, 1), otherCap(0.68, 0.71, 0.76, 1), ink(0.1, 0.1, 0.1, 1);
    for (const auto& key : Keyboard::keys()) {
        using Action = KeyboardLayout::Action;
        // Shift gets the white cap only while it is on, which is how the keyboard shows its state.
        const bool plain = key.action == Action::Character || key.action == Action::Space ||
                           (key.action == Action::Shift && shifted);
        // Labels shrink with low keys and stop growing on tall ones: a letter is 20 on a key 40
        // high and 22 on one 50 high, while the wordier keys get 12 at a height of 30 and 15 at
        // 40.
        const double size = key.action == Action::Character || key.action == Action::Shift ||
                                    key.action == Action::Delete
                                ? std::min(22.0, key.frame.size.height * 0.5)
                                : std::min(15.0, key.frame.size.height * 0.4);
        r.fillRounded(key.frame, 5, plain ? letterCap : otherCap);
        r.drawText(key.text, UIFont("System", size, false), ink, key.frame, 1, 1, 0);
    }
}

// Portrait screen points into the picture: a landscape status bar turns the picture a quarter
// back, so that what the screen shows turned stands upright.
void presentationMatrix(cairo_matrix_t* m) {
    CGSize screen = ScreenRenderer::screenSize();
    switch (UIApplication::sharedApplication()->statusBarOrientation()) {
        case UIInterfaceOrientation::LandscapeRight:  // (x, y) -> (y, width - x)
            // The arguments are xx, yx, xy, yy, x0, y0. On a 320 by 480 screen, (320, 0) goes to
            // (0, 0) and (0, 480) to (480, 320).
            cairo_matrix_init(m, 0, -1, 1, 0, 0, screen.width);
            break;
        case UIInterfaceOrientation::LandscapeLeft:  // (x, y) -> (height - y, x)
            // The opposite turn: on a 320 by 480 screen, (0, 480) goes to (0, 0) and (320, 0) to
            // (480, 320).
            cairo_matrix_init(m, 0, 1, -1, 0, screen.height, 0);
            break;
        default:
            cairo_matrix_init_identity(m);
    }
}

}  // namespace

CGSize ScreenRenderer::screenSize() {
    return UIScreen::mainScreen()->bounds().size;
}

CGPoint ScreenRenderer::presentedPointOf(CGPoint screen) {
    return UIApplication::sharedApplication()->uprightPointOf(screen);
}

// Under a quarter turn two opposite corners fix the rectangle, but the turn may change which one
// is the top left, so the minimum and the absolute differences put it in order again.
CGRect ScreenRenderer::presentedRectOf(const CGRect& screen) {
    CGPoint a = presentedPointOf(screen.origin);
    CGPoint b = presentedPointOf({screen.maxX(), screen.maxY()});
    return CGRectMake(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                      std::abs(b.y - a.y));
}

CGSize ScreenRenderer::presentedSize() {
    CGSize screen = screenSize();
    if (!UIApplication::sharedApplication()->isLandscape()) return screen;
    return {screen.height, screen.width};
}

// The way back from the picture to portrait screen points, by the inverse of the matrix the tree
// is drawn with; what is seen at a point and what is found there therefore agree.
CGPoint ScreenRenderer::screenPointOf(CGPoint presented) {
    cairo_matrix_t m;
    presentationMatrix(&m);
    if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS) return presented;
    double x = presented.x, y = presented.y;
    cairo_matrix_transform_point(&m, &x, &y);
    return {x, y};
}

namespace {

int pixelsOf(double points, double scale) {
    // Adding a half before the cut rounds to the nearest pixel: 499.5 becomes 500, 499.4 becomes
    // 499.
    return static_cast<int>(geometry_bounds::length(points) * scale + 0.5);
}

// Surface size, drawing and pixel areas all take their scale from here. If one of them used the
// raw scale, an out-of-range value would make them disagree.
double usableScale(double scale) {
    return geometry_bounds::clamped(scale, 0.1, 8);
}

// The picture over what the context's clip lets through: black, the turned tree, then the
// keyboard and the panels upright.
void paintPicture(cairo_t* cr, const UIView* root, double scale, double* changesAt,
                  std::vector<MovingPart>* moving) {
    CGSize presented = ScreenRenderer::presentedSize();
    // Painted before anything else because a reused surface still holds the last picture, which
    // would show through translucent views.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_scale(cr, scale, scale);
    ViewRenderer renderer(cr);
    // The turn applies to the view tree alone. Without the restore below, the keyboard and the
    // panels would be turned with it.
    cairo_save(cr);
    cairo_matrix_t turn;
    presentationMatrix(&turn);
    cairo_transform(cr, &turn);
    // Without a root the picture is still made: black, with any keyboard and panels over it.
    if (root) renderer.draw(*root);
    cairo_restore(cr);
    drawKeyboard(renderer);
    drawPanels(renderer, presented);
    if (changesAt) *changesAt = renderer.nextChange();
    if (moving) *moving = renderer.movingParts();
}

}  // namespace

// Takes over the surface given for reuse: it is drawn on and returned, or destroyed when its size
// no longer fits. Afterwards the caller may use only the returned surface, which it owns.
cairo_surface_t* ScreenRenderer::renderSurface(const UIView* root, double scale,
                                               cairo_surface_t* reuse, double* changesAt,
                                               std::vector<MovingPart>* moving) {
    CGSize presented = presentedSize();
    scale = usableScale(scale);
    int width = pixelsOf(presented.width, scale);
    int height = pixelsOf(presented.height, scale);
    cairo_surface_t* surface = reuse;
    if (reuse && (cairo_image_surface_get_width(reuse) != width ||
                  cairo_image_surface_get_height(reuse) != height)) {
        cairo_surface_destroy(reuse);
        surface = nullptr;
    }
    if (!surface) surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    paintPicture(cr, root, scale, changesAt, moving);
    cairo_destroy(cr);
    // cairo requires a flush before the pixels are read directly, as samePixels() and render() do.
    cairo_surface_flush(surface);
    return surface;
}

void ScreenRenderer::renderAreas(const UIView* root, double scale, cairo_surface_t* surface,
                                 const std::vector<CGRect>& areas,
                                 std::vector<MovingPart>* moving) {
    // Leaves before moving is written, so the caller's list stays as it was.
    if (areas.empty()) return;
    cairo_t* cr = cairo_create(surface);
    // The areas are in pixels, as pixelAreas() gives them, so they are added before paintPicture()
    // scales the context. They form one path, and overlapping areas simply join.
    for (const CGRect& a : areas)
        cairo_rectangle(cr, a.minX(), a.minY(), a.size.width, a.size.height);
    cairo_clip(cr);
    paintPicture(cr, root, usableScale(scale), nullptr, moving);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

std::vector<CGRect> ScreenRenderer::pixelAreas(const std::vector<CGRect>& screenAreas,
                                               double scale) {
    CGSize presented = presentedSize();
    scale = usableScale(scale);
    const CGRect picture =
        CGRectMake(0, 0, pixelsOf(presented.width, scale), pixelsOf(presented.height, scale));
    cairo_matrix_t m;
    presentationMatrix(&m);
    std::vector<CGRect> pixels;
    for (const CGRect& r : screenAreas) {
        double xs[2] = {r.minX(), r.maxX()}, ys[2] = {r.minY(), r.maxY()};
        for (int i = 0; i < 2; ++i) cairo_matrix_transform_point(&m, &xs[i], &ys[i]);
        // Rounded outwards so that a pixel touched in part is redrawn whole: 10.3 to 20.2 points
        // at scale 2 is 20.6 to 40.4, which becomes 20 to 41. Whole-pixel edges also keep the clip
        // from blending old and new at the border.
        double x0 = std::floor(std::min(xs[0], xs[1]) * scale);
        double y0 = std::floor(std::min(ys[0], ys[1]) * scale);
        double x1 = std::ceil(std::max(xs[0], xs[1]) * scale);
        double y1 = std::ceil(std::max(ys[0], ys[1]) * scale);
        // Cut to the picture; an area wholly outside it is dropped, so the result can be empty and
        // renderAreas() then draws nothing.
        CGRect cut = CGRectMake(x0, y0, x1 - x0, y1 - y0).intersection(picture);
        if (!cut.isEmpty()) pixels.push_back(cut);
    }
    return pixels;
}

bool ScreenRenderer::samePixels(cairo_surface_t* a, cairo_surface_t* b) {
    // A missing surface equals nothing, not even another missing one.
    if (!a || !b) return false;
    const int height = cairo_image_surface_get_height(a);
    // In ARGB32 a row is four bytes per pixel with no padding, so equal strides mean equal widths
    // and whole rows can be compared.
    const int stride = cairo_image_surface_get_stride(a);
    return height == cairo_image_surface_get_height(b) &&
           stride == cairo_image_surface_get_stride(b) &&
           std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b),
                       static_cast<std::size_t>(stride) * height) == 0;
}

Bitmap ScreenRenderer::render(const UIView* root, double scale) {
    cairo_surface_t* surface = renderSurface(root, scale);
    Bitmap bitmap;
    bitmap.width = cairo_image_surface_get_width(surface);
    bitmap.height = cairo_image_surface_get_height(surface);
    bitmap.rgba.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < bitmap.height; ++y) {
        // cairo keeps an ARGB32 pixel as a 32-bit word in the machine's byte order, alpha on top.
        // Reading words instead of bytes makes the shifts below right on any machine.
        auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < bitmap.width; ++x) {
            std::uint32_t p = row[x];
            std::uint32_t a = p >> 24;
            auto unpremultiply = [a](std::uint32_t c) {
                // The colours are stored multiplied by alpha, and this divides it out: 64 at alpha
                // 128 gives 64 * 255 / 128 = 127. Alpha 0 gives 0 and avoids dividing by zero.
                return a ? std::min<std::uint32_t>(255, c * 255 / a) : 0;
            };
            std::uint8_t* out = &bitmap.rgba[(static_cast<std::size_t>(y) * bitmap.width + x) * 4];
            out[0] = static_cast<std::uint8_t>(unpremultiply((p >> 16) & 0xFF));
            out[1] = static_cast<std::uint8_t>(unpremultiply((p >> 8) & 0xFF));
            out[2] = static_cast<std::uint8_t>(unpremultiply(p & 0xFF));
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
    // Only now, since data points into the surface's own memory.
    cairo_surface_destroy(surface);
    return bitmap;
}

bool ScreenRenderer::writePng(const UIView* root, const std::filesystem::path& path, double scale) {
    cairo_surface_t* surface = renderSurface(root, scale);
    // A surface that could not be created reports its error here as well, so this one status
    // covers both allocation and writing.
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    return status == CAIRO_STATUS_SUCCESS;
}

bool ScreenRenderer::screenshot(const std::filesystem::path& path) {
    // With no key window this is null, and the file shows black with any keyboard and panels.
    auto window = UIApplication::sharedApplication()->keyWindow();
    return writePng(window.get(), path, UIScreen::mainScreen()->scale());
}
