// HTML into the web view's layout: bounded, measured and drawn. A bounded page a parser nests
// deeper than the cap is a failure, as is any crash or hang.
#include <cairo.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/FuzzInput.h"
#include "platform/render/HtmlPainter.h"
#include "platform/uikit/BoundedHtml.h"
#include "platform/uikit/HtmlLayout.h"
#include "tests/support/HtmlDepth.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A smaller cap than the client's keeps runs fast; pages still reach thousands of levels.
    static const bool capped = [] {
        BoundedHtml::setMaxBytes(64 * 1024);
        return true;
    }();
    (void)capped;
    FuzzInput input(data, size);
    // The first byte picks the width, from a narrow column to a wide page; the second how often
    // the rest is repeated, so that a short input can stand for a deep or a wide page.
    double width = 1 + input.byte() * 2;
    uint8_t times = input.byte();
    std::size_t repeats = times == 255 ? 25000 : times >= 248 ? (times - 247) * 500u : 1;
    std::string html;
    std::string_view piece = input.rest();
    for (std::size_t i = 0; i < repeats && html.size() < BoundedHtml::maxBytes(); ++i)
        html += piece;
    if (htmlDepth(BoundedHtml::bound(html)) > BoundedHtml::kMaxDepth) std::abort();
    HtmlLayout::measure(html, width);
    static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 128, 128);
    cairo_t* cr = cairo_create(surface);
    HtmlPainter::draw(cr, html, width, {0, 0}, {128, 128});
    cairo_destroy(cr);
    return 0;
}
