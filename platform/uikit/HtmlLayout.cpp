/*
 * Lays an HTML text out once with litehtml, then walks the finished element tree twice, first for
 * the text and then for the picture addresses. Both walks go depth first, so what they gather is
 * in document order. White space is collapsed last, over the joined text, so runs that span
 * several elements shrink too.
 */
#include "platform/uikit/HtmlLayout.h"

#include <litehtml.h>

#include <cmath>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/uikit/Geometry.h"
#include "platform/uikit/HtmlContainer.h"

namespace {

void collectText(const litehtml::element::ptr& element, std::string& out) {
    // A hidden element drops out with its whole subtree.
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

void collectImages(const litehtml::element::ptr& element, std::vector<std::string>& out,
                   std::unordered_set<std::string>& seen) {
    // Display is not looked at here, so a picture inside a hidden element is listed too.
    if (!element) return;
    const char* tag = element->get_tagName();
    const char* source = element->get_attr("src");
    // The insert stands last, so only a non-empty source of an img enters the set; it fails for a
    // source already there.
    if (tag && std::string_view(tag) == "img" && source && *source && seen.insert(source).second)
        out.emplace_back(source);
    for (std::size_t i = 0; i < element->get_children_count(); ++i)
        collectImages(element->get_child(static_cast<int>(i)), out, seen);
}

std::string collapseSpaces(const std::string& text) {
    std::string out;
    bool space = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            // A space is only noted here and written before the next visible character, so leading
            // and trailing ones vanish: " a \n b " gives "a b".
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

HtmlMeasure HtmlLayout::measure(const std::string& html, double width, const HtmlImages* images) {
    HtmlMeasure result;
    // The cast cuts off fractions, and the layout gets at least one pixel.
    int pixels = std::max(1, static_cast<int>(geometry_bounds::length(width)));
    try {
        HtmlContainer container(pixels, images);
        auto document = container.layOut(html, pixels);
        if (!document) return result;
        result.height = document->height();
        std::string text;
        collectText(document->root(), text);
        std::unordered_set<std::string> seen;
        collectImages(document->root(), result.images, seen);
        result.text = collapseSpaces(text);
    } catch (...) {
        // A page that cannot be laid out measures nothing.
        return {};
    }
    return result;
}
