/*
 * Checks how HTML pages come out as pixels. The first test paints small pages straight onto a
 * cairo surface and compares the rows where their ink lies, so it rests on relative positions and
 * not on exact glyph shapes. The second goes the whole way: a local HTTP server, a web view in a
 * window, the run loop until loading ends, then a render of the window whose pixels are read back.
 */
#include "platform/render/HtmlPainter.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>

#include "platform/imaging/ImageCodec.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIWebView.h"
#include "platform/uikit/UIWindow.h"
#include "tests/platform/net/TestServer.h"
#include "tests/support/VirtualTime.h"

namespace {

// The rows holding ink in a band of columns of a page drawn at 1:1 on white.
struct InkRows {
    // Both stay -1 when no ink is found, which is why the test asserts top >= 0 before it compares
    // rows.
    int top = -1;
    int bottom = -1;
};

InkRows inkRows(const std::string& html, int fromX, int toX) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 120, 60);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    HtmlPainter::draw(cr, html, 120, {0, 0}, {120, 60});
    cairo_destroy(cr);
    // Cairo may hold back drawing, so the surface is flushed before its bytes are read directly.
    cairo_surface_flush(surface);
    InkRows rows;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < 60; ++y)
        for (int x = fromX; x < toX; ++x) {
            const unsigned char* p = data + y * stride + x * 4;
            // RGB24 takes four bytes a pixel with the fourth unused, so three are summed. A sum
            // above 480 of 765 counts as paper, which leaves out the faint edges of smoothed
            // glyphs.
            if (p[0] + p[1] + p[2] > 3 * 160) continue;
            if (rows.top < 0) rows.top = y;
            rows.bottom = y;
        }
    cairo_surface_destroy(surface);
    return rows;
}

TEST(HtmlPainterTest, SuperscriptsAreRaisedAndSubscriptsLoweredAndSmaller) {
    // "3" fills the first 9 columns; what follows it is measured from column 10 on.
    auto page = [](const std::string& body) {
        return "<body style=\"margin:0\">3" + body + "</body>";
    };
    InkRows base = inkRows(page("2"), 10, 40);
    InkRows raised = inkRows(page("<sup>2</sup>"), 10, 40);
    InkRows lowered = inkRows(page("<sub>2</sub>"), 10, 40);
    ASSERT_GE(base.top, 0);
    ASSERT_GE(raised.top, 0);
    ASSERT_GE(lowered.top, 0);
    // Rows count downwards, so a smaller bottom means the ink sits higher on the page.
    EXPECT_LE(raised.bottom, base.bottom - 3);
    EXPECT_GE(lowered.bottom, base.bottom + 2);
    EXPECT_LT(raised.bottom - raised.top, base.bottom - base.top);
    EXPECT_LT(lowered.bottom - lowered.top, base.bottom - base.top);
    // A style's vertical-align is honoured as the tags' is.
    InkRows styled = inkRows(page("<span style=\"vertical-align:super\">2</span>"), 10, 40);
    EXPECT_LE(styled.bottom, base.bottom - 3);
}

using HtmlPicturesTest = VirtualTime;

TEST_F(HtmlPicturesTest, APictureThatArrivedIsDrawnAndOneThatFailedIsAGreyBox) {
    Bitmap red{4, 4, {}};
    // One RGBA group for each of the 4 x 4 pixels; the buffer starts empty and has to reach 64
    // bytes.
    for (int i = 0; i < 16; ++i) red.rgba.insert(red.rgba.end(), {230, 20, 20, 255});
    std::string body = *ImageCodec::encodePng(red);
    TestServer server;
    // The handler holds its own copy of the bytes, as it runs when a request comes in. No route
    // exists for gone.png, so that request fails.
    server.server().Get("/red.png", [body](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "image/png");
    });
    ASSERT_TRUE(server.start());
    auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
    window->setBackgroundColor(UIColor::whiteColor());
    auto web = std::make_shared<UIWebView>(CGRectMake(0, 0, 320, 200));
    window->addSubview(web);
    web->loadHTMLString("<body style=\"margin:0\"><img src=\"" + server.base() +
                            "red.png\" width=\"40\" height=\"40\"><img src=\"" + server.base() +
                            "gone.png\" width=\"40\" height=\"40\"></body>",
                        "");
    ASSERT_TRUE(loop().runUntil([&] { return !web->isLoading(); }));
    Bitmap shot = ScreenRenderer::render(window.get(), 1);
    auto pixel = [&](int x, int y) {
        const std::uint8_t* p = &shot.rgba[(std::size_t(y) * shot.width + x) * 4];
        return std::tuple<int, int, int>{p[0], p[1], p[2]};
    };
    // The pictures stand side by side, 40 points wide each, so x = 20 is the middle of the first
    // and x = 60 that of the second.
    auto [r, g, b] = pixel(20, 20);
    EXPECT_GT(r, 200);
    EXPECT_LT(g, 60);
    EXPECT_LT(b, 60);
    auto [gr, gg, gb] = pixel(60, 20);
    EXPECT_EQ(gr, gg);
    EXPECT_EQ(gg, gb);
    // Equal channels alone would also fit white or black; the range from 201 to 239 leaves just a
    // light grey.
    EXPECT_GT(gr, 200);
    EXPECT_LT(gr, 240);
}

}  // namespace
