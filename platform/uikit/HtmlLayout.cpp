#include "platform/uikit/HtmlLayout.h"

#include <litehtml.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/uikit/Geometry.h"
#include "platform/uikit/HtmlContainer.h"

namespace {

void collectText(const litehtml::element::ptr& element, std::string& out) {
    if (!element || element->get_display() == litehtml::display_none) return;
    std::size_t count = element->get_children_count();
    if (count == 0) {
        litehtml::tstring text;
        element->get_text(text);
        out += text;
        return;
    }
    for (std::size_t i = 0; i < count; ++i)
        collectText(element->get_child(static_cast<int>(i)), out);
}

std::string collapseSpaces(const std::string& text) {
    std::string out;
    bool space = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

}  // namespace

HtmlMeasure HtmlLayout::measure(const std::string& html, double width) {
    HtmlMeasure result;
    int pixels = std::max(1, static_cast<int>(geometry_bounds::length(width)));
    try {
        HtmlContainer container(pixels);
        auto document = container.layOut(html, pixels);
        if (!document) return result;
        result.height = document->height();
        std::string text;
        collectText(document->root(), text);
        result.text = collapseSpaces(text);
    } catch (...) {
        // A page that cannot be laid out measures nothing.
        return {};
    }
    return result;
}
