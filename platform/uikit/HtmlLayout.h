#pragma once

#include <string>
#include <vector>

class HtmlImages;

// What laying an HTML text out gives.
struct HtmlMeasure {
    double height = 0;
    // The text a reader sees, runs of white space made one space.
    std::string text;
    // The source addresses of the page's pictures as written, each once, in page order.
    std::vector<std::string> images;
};

// Lays HTML out with litehtml at a width, measuring text with the platform's font model
// (UIFont), so that heights do not depend on installed fonts. Nothing is fetched: style
// sheets of links are left out, pictures that have not arrived take their width and height
// attributes or a fixed placeholder size, and no script runs.
class HtmlLayout {
  public:
    static constexpr double placeholderImageSide = 100;
    static constexpr int defaultFontSize = 16;

    static HtmlMeasure measure(const std::string& html, double width,
                               const HtmlImages* images = nullptr);
};
