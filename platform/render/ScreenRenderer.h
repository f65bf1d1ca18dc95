#pragma once

#include <filesystem>
#include <optional>

#include <vector>

#include "platform/imaging/ImageCodec.h"
#include "platform/render/ViewRenderer.h"
#include "platform/uikit/Geometry.h"

typedef struct _cairo_surface cairo_surface_t;
class UIView;

// Draws what a person sees on the phone's screen: the view tree from its root (the key window),
// then the keyboard when it is up and the alerts and action sheets, at a scale (2 for the
// phone's pixels). While the status bar is in landscape the picture is the screen turned
// upright, as a person holds the phone then: long side across.
class ScreenRenderer {
  public:
    // The presented size in points times the scale, in cairo's ARGB32; the caller destroys
    // it. A null root draws the panels over an empty screen. A surface to reuse is drawn over
    // when it has that size, else destroyed. changesAt, when given, gets the run-loop time at
    // which something drawn moves on by itself (infinity when nothing does).
    // moving, when given, gets where and when each moving part moves on.
    static cairo_surface_t* renderSurface(const UIView* root, double scale,
                                          cairo_surface_t* reuse = nullptr,
                                          double* changesAt = nullptr,
                                          std::vector<MovingPart>* moving = nullptr);
    // Draws only these areas (the surface's pixels) of the picture again, over a surface of
    // the picture's size that holds it as it was; moving gets the moving parts found there.
    static void renderAreas(const UIView* root, double scale, cairo_surface_t* surface,
                            const std::vector<CGRect>& areas, std::vector<MovingPart>* moving);
    // The whole pixels of the picture that show these areas of the screen (window points), cut
    // to the picture.
    static std::vector<CGRect> pixelAreas(const std::vector<CGRect>& screenAreas, double scale);
    // Whether two surfaces hold the same pixels (false when either is missing).
    static bool samePixels(cairo_surface_t* a, cairo_surface_t* b);
    // The same as straight RGBA pixels.
    static Bitmap render(const UIView* root, double scale = 2);
    // The key window (when there is one) as a PNG file; false when it cannot be written.
    static bool writePng(const UIView* root, const std::filesystem::path& path, double scale = 2);
    static bool screenshot(const std::filesystem::path& path);

    // The main screen's bounds (portrait).
    static CGSize screenSize();
    // The picture's size in points: the screen's, turned while the status bar is landscape.
    static CGSize presentedSize();
    // A point of the picture as a point of the screen, where touches go.
    static CGPoint screenPointOf(CGPoint presented);
    // A point of the screen as a point of the picture.
    static CGPoint presentedPointOf(CGPoint screen);
    // A rectangle of the screen as the picture shows it.
    static CGRect presentedRectOf(const CGRect& screen);
};
