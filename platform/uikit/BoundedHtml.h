#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// HTML made safe to lay out: the text cut at a byte cap, and elements nested deeper than a depth
// cap, or tables nested too deep in tables, flattened into their ancestor (their tags dropped,
// their text kept). What
// comes out is balanced markup whose elements a browser's parser nests as written, so that the
// layout's parser and layout stay linear in its length. One pass, linear in the text.
class BoundedHtml {
  public:
    // Deeper elements are flattened; html and body, made by every parser, count as two levels.
    static constexpr std::size_t kMaxDepth = 64;
    // Tables inside more tables than this are flattened: the layout of nested tables grows
    // several times with each level.
    static constexpr std::size_t kMaxTableNesting = 3;
    // Many times the longest real question or activity page.
    static constexpr std::size_t kDefaultMaxBytes = 256 * 1024;

    // The cap on the HTML text laid out, in bytes (not 0).
    static void setMaxBytes(std::size_t bytes);
    static std::size_t maxBytes();

    static std::string bound(std::string_view html);
};
