// HTML into the web view's layout: bounded, measured and drawn. A bounded page a parser nests
// deeper than the cap is a failure, as is any crash or hang.
#include <cairo.h>

#include <cstdlib>
#include <string>

#include "fuzz/FuzzInput.h"
#include "platform/render/HtmlPainter.h"
#include "platform/uikit/BoundedHtml.h"
#include "platform/uikit/HtmlLayout.h"
#include "tests/support/HtmlDepth.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    // The first byte picks the width, from a narrow column to a wide page.
    double width = 1 + input.byte() * 2;
    std::string html(input.rest());
    if (htmlDepth(BoundedHtml::bound(html)) > BoundedHtml::kMaxDepth) std::abort();
    HtmlLayout::measure(html, width);
    static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 128, 128);
    cairo_t* cr = cairo_create(surface);
    HtmlPainter::draw(cr, html, width, {0, 0}, {128, 128});
    cairo_destroy(cr);
    return 0;
}
