/*
 * Measures text and breaks it into lines, with the installed metrics or, when there are none, a
 * model based on the font size alone. The metrics are one process-wide pointer read at each call,
 * so installing others also changes what existing fonts measure. Breaking decodes the text to code
 * points, marks where a line may or must end, then walks along summing widths and cuts when they
 * run over. The size of a text is taken from those lines, each measured whole.
 */
#include "platform/uikit/UIFont.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Text.h"
#include "platform/uikit/LineBreaker.h"
#include "platform/uikit/TextUnits.h"

std::shared_ptr<UIFont> UIFont::systemFontOfSize(double size) {
    return std::make_shared<UIFont>("System", size, false);
}
std::shared_ptr<UIFont> UIFont::boldSystemFontOfSize(double size) {
    return std::make_shared<UIFont>("System-Bold", size, true);
}
std::shared_ptr<UIFont> UIFont::fontWithName(const std::string& name, double size) {
    bool bold = name.find("Bold") != std::string::npos;
    return std::make_shared<UIFont>(name, size, bold);
}

namespace {
std::shared_ptr<const TextMetrics>& installedMetrics() {
    static std::shared_ptr<const TextMetrics> metrics;
    return metrics;
}
}  // namespace

void UIFont::setTextMetrics(std::shared_ptr<const TextMetrics> metrics) {
    installedMetrics() = std::move(metrics);
}

const std::shared_ptr<const TextMetrics>& UIFont::textMetrics() {
    return installedMetrics();
}

double UIFont::lineHeight() const {
    if (auto& metrics = installedMetrics()) return metrics->lineHeight(*this);
    return size_ * 1.2;
}

// At a point size of 20 the model gives 20 for a wide character and 11 for another; installed
// metrics measure the character as a text of its own.
double UIFont::widthOf(char32_t cp) const {
    if (auto& metrics = installedMetrics())
        return metrics->widthOfText(*this, TextUnits::encode(cp));
    return TextUnits::isWide(cp) ? size_ : size_ * 0.55;
}

double UIFont::widthOfText(const std::string& text) const {
    if (auto& metrics = installedMetrics()) return metrics->widthOfText(*this, text);
    double width = 0;
    for (char32_t cp : TextUnits::codePoints(text)) width += widthOf(cp);
    return width;
}

std::u32string UIFont::shownCodePoints(std::string_view text) {
    // A code point is at most four bytes: the first of them hold every code point shown.
    constexpr std::size_t kMostBytes = 4 * kMostShownCharacters + 4;
    // The byte cut may split a character, but in valid UTF-8 the 4 spare bytes put that one past
    // the limit, where resize drops it.
    std::u32string points = Text::toUtf32(text.substr(0, std::min(text.size(), kMostBytes)));
    if (points.size() > kMostShownCharacters) points.resize(kMostShownCharacters);
    return points;
}

std::vector<double> UIFont::widthsOf(std::u32string_view points) const {
    std::vector<double> widths;
    widths.reserve(points.size());
    for (char32_t cp : points) widths.push_back(cp == U'\n' ? 0 : widthOf(cp));
    return widths;
}

namespace {

enum class Opening { None, May, Must };

// Where a line may end before each code point (and at the end), for the mode.
std::vector<Opening> openings(std::u32string_view points, bool wrap, NSLineBreakMode mode) {
    // Entry k stands for the boundary before code point k, hence the extra entry for the end: in
    // "a\nb" entry 2 is Must.
    std::vector<Opening> out(points.size() + 1, Opening::None);
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i] == U'\n')
            out[i + 1] = Opening::Must;
        else if (wrap && mode == NSLineBreakMode::CharWrapping)
            out[i + 1] = Opening::May;
    }
    if (!wrap || mode == NSLineBreakMode::CharWrapping) return out;
    for (const auto& b : LineBreaker::breaks(points)) {
        // A Must set by a line feed has to survive, or that line would not end there.
        if (out[b.position] == Opening::None) out[b.position] = Opening::May;
    }
    return out;
}

bool isSpace(char32_t cp) {
    return cp == U' ' || cp == U'\t';
}

// Lines as ranges of code points: the line feed that ends one is left out, and so are the
// spaces before a break made to fit the width.
struct LineRanges {
    std::u32string_view points;
    std::vector<std::string> lines;

    void add(std::size_t from, std::size_t to, bool wrapped) {
        // Drops one line feed at most, so blank lines keep their place; lines not cut for width
        // keep their trailing spaces.
        if (to > from && points[to - 1] == U'\n') --to;
        while (wrapped && to > from && isSpace(points[to - 1])) --to;
        lines.push_back(Text::fromUtf32(points.substr(from, to - from)));
    }
};

}  // namespace

std::vector<std::string> UIFont::lines(const std::string& text, double maxWidth,
                                       NSLineBreakMode mode) const {
    const std::u32string points = shownCodePoints(text);
    bool wrap = maxWidth >= 0 &&
                (mode == NSLineBreakMode::WordWrapping || mode == NSLineBreakMode::CharWrapping);
    const auto open = openings(points, wrap, mode);
    const auto widths = wrap ? widthsOf(points) : std::vector<double>(points.size(), 0);
    LineRanges out{points, {}};
    std::size_t start = 0, lastOpening = 0;
    double width = 0;  // of the line from start up to the character at hand
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Requiring i > start gives every line at least one character, even at width 0. Spaces
        // never overflow, so they hang past the edge, and 1e-9 absorbs rounding in the sum.
        bool overflows = wrap && i > start && !isSpace(points[i]) && points[i] != U'\n' &&
                         width + widths[i] > maxWidth + 1e-9;
        if (overflows) {
            // At the last place the rules allow; a word wider than the line where it overflows.
            std::size_t at = lastOpening > start ? lastOpening : i;
            // With the model at size 20 and a limit of 40, "ab cd" reaches 33 after the space; "c"
            // would make 44, so the line ends at 3 as "ab" and "c" starts the next.
            out.add(start, at, true);
            start = at;
            width = 0;
            // Characters between the break and i move to the new line, so their widths count
            // again.
            for (std::size_t j = start; j < i; ++j) width += widths[j];
        }
        width += widths[i];
        if (open[i + 1] == Opening::Must) {
            out.add(start, i + 1, false);
            start = lastOpening = i + 1;
            width = 0;
        } else if (open[i + 1] == Opening::May) {
            lastOpening = i + 1;
        }
    }
    // Empty text still yields one empty line, and "a\n" yields "a" and an empty line after it.
    if (start < points.size() || out.lines.empty() || open[points.size()] == Opening::Must)
        out.add(start, points.size(), false);
    return out.lines;
}

CGSize UIFont::sizeOfText(const std::string& text, CGSize constrained, NSLineBreakMode mode,
                          int maxLines) const {
    if (text.empty()) return {0, 0};
    double maxWidth = constrained.width > 0 ? constrained.width : -1;
    auto all = lines(text, maxWidth, mode);
    std::size_t count = all.size();
    if (maxLines > 0) count = std::min<std::size_t>(count, maxLines);
    if (constrained.height > 0) {
        const double linesFit = std::floor(constrained.height / lineHeight() + 1e-9);
        // Clamped before use as a count, since converting an out-of-range double to an integer is
        // undefined.
        auto fit = static_cast<std::size_t>(geometry_bounds::clamped(linesFit, 0, 1e6));
        // One line is kept even when the box is lower than a line, so the height returned can
        // exceed the box.
        count = std::max<std::size_t>(1, std::min(count, fit));
    }
    double width = 0;
    for (std::size_t i = 0; i < count; ++i) width = std::max(width, widthOfText(all[i]));
    if (maxWidth >= 0) width = std::min(width, maxWidth);
    return {width, lineHeight() * count};
}
