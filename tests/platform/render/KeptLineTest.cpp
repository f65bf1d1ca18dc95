/*
 * Compares two ways of drawing a line of text: drawn afresh, and through the picture FontBook
 * keeps of it. Both go through the same helper, which paints a grey background, scales, clips to a
 * strip and then calls the drawing given, so a difference in the bytes comes from the text drawing
 * alone. The parameterised test covers scales, fractional places and colours; the last test shifts
 * a kept line by one device pixel and looks for the same picture, shifted.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>

#include "platform/render/FontBook.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 60;

// A dark grey picture with the given drawing done at the scale, clipped to a strip.
cairo_surface_t* drawn(double scale, const std::function<void(cairo_t*)>& draw) {
    // The caller owns the surface returned and has to destroy it.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_paint(cr);
    cairo_scale(cr, scale, scale);
    // Set after the scaling, so the strip grows with it: at scale 1 it spans pixels 4 to 104
    // across and 2 to 26 down, at scale 2 pixels 8 to 208 and 4 to 52.
    cairo_rectangle(cr, 4, 2, 100, 24);
    cairo_clip(cr);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

// The largest difference of one channel between two pictures, and how many pixels the first
// has that are not the background.
struct Comparison {
    int largest = 0;
    int inked = 0;
};

// Both pictures must have the size and format that drawn() gives, since one stride and one loop
// serve the two.
Comparison compare(cairo_surface_t* a, cairo_surface_t* b) {
    Comparison result;
    const int stride = cairo_image_surface_get_stride(a);
    const unsigned char* pa = cairo_image_surface_get_data(a);
    const unsigned char* pb = cairo_image_surface_get_data(b);
    // The first pixel lies outside the clipped strip at both scales used, so it still has the
    // plain background.
    const unsigned char* background = pa;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth * 4; ++x) {
            const int i = y * stride + x;
            result.largest = std::max(result.largest, std::abs(pa[i] - pb[i]));
            // Ink is counted once per pixel, on its first byte, while the difference above takes
            // in all four channels.
            if (x % 4 == 0 && std::abs(pa[i] - background[0]) > 8) ++result.inked;
        }
    return result;
}

struct Case {
    double scale;
    double x;
    double y;
    UIColor color;
};

class KeptLineTest : public ::testing::TestWithParam<Case> {};

TEST_P(KeptLineTest, KeptPictureDrawsTheSamePixelsAsTheLineDrawnAfresh) {
    const Case c = GetParam();
    const FontBook& book = *FontBook::shared();
    const UIFont font("", 17, false);
    const std::string text = "欢迎来到竞答赛 Welcome 123";
    cairo_surface_t* fresh = drawn(c.scale, [&](cairo_t* cr) {
        // The fresh line takes its colour from the context's source; the kept one is handed the
        // colour as an argument.
        cairo_set_source_rgba(cr, c.color.red(), c.color.green(), c.color.blue(), c.color.alpha());
        book.drawLine(cr, font, text, c.x, c.y);
    });
    // Twice: the first makes the picture, the second draws from the kept one.
    for (int round = 0; round < 2; ++round) {
        cairo_surface_t* kept = drawn(
            c.scale, [&](cairo_t* cr) { book.drawKeptLine(cr, font, text, c.color, c.x, c.y); });
        const Comparison comparison = compare(fresh, kept);
        // Two steps of 255 are allowed, room for rounding when a stored picture is blended.
        EXPECT_LE(comparison.largest, 2) << "round " << round;
        // Without this, two empty pictures would pass as equal.
        EXPECT_GT(comparison.inked, 50) << "round " << round;
        cairo_surface_destroy(kept);
    }
    cairo_surface_destroy(fresh);
}

// At scale 1, x = 10.5 falls between two pixels, while at scale 2 it lands on pixel 21; 7.25 at
// scale 2 gives 14.5, between pixels again. The negative places start the line left of the strip,
// so its beginning is cut off.
INSTANTIATE_TEST_SUITE_P(ScalesAndPlaces, KeptLineTest,
                         ::testing::Values(Case{1, 10, 4, UIColor(1, 1, 1, 1)},
                                           Case{1, 10.5, 4, UIColor(1, 1, 1, 1)},
                                           Case{1, -37.5, 5, UIColor(0, 0, 0, 1)},
                                           Case{2, 10.5, 4, UIColor(1, 1, 1, 1)},
                                           Case{2, -120, 3, UIColor(1, 1, 1, 1)},
                                           Case{2, 7.25, 4.5, UIColor(0.9, 0.3, 0.1, 0.6)}));

TEST(KeptLine, AMovedLineIsTheSamePictureMovedByWholePixels) {
    const FontBook& book = *FontBook::shared();
    const UIFont font("", 17, false);
    const UIColor white(1, 1, 1, 1);
    cairo_surface_t* first =
        drawn(2, [&](cairo_t* cr) { book.drawKeptLine(cr, font, "滚动的问候", white, 20, 4); });
    // Half a point at scale 2 is one whole pixel: the line starts at pixel 39 instead of 40.
    cairo_surface_t* moved =
        drawn(2, [&](cairo_t* cr) { book.drawKeptLine(cr, font, "滚动的问候", white, 19.5, 4); });
    const int stride = cairo_image_surface_get_stride(first);
    const auto* a = cairo_image_surface_get_data(first);
    const auto* b = cairo_image_surface_get_data(moved);
    // Counts bytes, not pixels. The columns read reach 200 and the rows 49, inside the strip's
    // right edge at 208 and its bottom at 52.
    int differing = 0;
    // Within the strip, away from its left edge: each pixel of the moved one is its right
    // neighbour's in the first.
    for (int y = 6; y < 50; ++y)
        for (int x = 20; x < 200; ++x)
            for (int k = 0; k < 4; ++k)
                if (a[y * stride + (x + 1) * 4 + k] != b[y * stride + x * 4 + k]) ++differing;
    EXPECT_EQ(differing, 0);
    cairo_surface_destroy(first);
    cairo_surface_destroy(moved);
}

}  // namespace
