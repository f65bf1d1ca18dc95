#pragma once

#include <string>

// What laying an HTML text out gives.
struct HtmlMeasure {
    double height = 0;
    // The text a reader sees, runs of white space made one space.
    std::string text;
};

// Lays HTML out with litehtml at a width, measuring text with the platform's font model
// (UIFont), so that heights do not depend on installed fonts. Nothing is fetched: style
// sheets of links are left out, images take their width and height attributes or a fixed
// placeholder size, and no script runs.
class HtmlLayout {
  public:
    static constexpr double placeholderImageSide = 100;
    static constexpr int defaultFontSize = 16;

    static HtmlMeasure measure(const std::string& html, double width);
};
