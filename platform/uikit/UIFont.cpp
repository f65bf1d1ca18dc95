/*
 * Measures text and breaks it into lines, through the installed metrics when there are some and
 * otherwise by fixed ratios of the font size. sizeOfText has lines() break the text, cuts the
 * count to what the limits allow and takes the widest line kept. The metrics are one pointer
 * shared by all fonts, so installing others changes what existing fonts measure too.
 */
#include "platform/uikit/UIFont.h"

#include <algorithm>
#include <cmath>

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

double UIFont::widthOf(char32_t cp) const {
    if (auto& metrics = installedMetrics())
        return metrics->widthOfText(*this, TextUnits::encode(cp));
    // At size 10 a wide character takes 10 and a narrow one 5.5.
    return TextUnits::isWide(cp) ? size_ : size_ * 0.55;
}

double UIFont::widthOfText(const std::string& text) const {
    if (auto& metrics = installedMetrics()) return metrics->widthOfText(*this, text);
    double width = 0;
    for (char32_t cp : TextUnits::codePoints(text)) width += widthOf(cp);
    return width;
}

namespace {

struct LineBuilder {
    std::vector<std::string> lines;
    std::vector<char32_t> current;
    double width = 0;

    // Ends the current line even when it is empty, so blank lines in the text keep their place.
    void flush() {
        std::string line;
        for (char32_t cp : current) line += TextUnits::encode(cp);
        lines.push_back(line);
        current.clear();
        width = 0;
    }
};

}  // namespace

std::vector<std::string> UIFont::lines(const std::string& text, double maxWidth,
                                       NSLineBreakMode mode) const {
    LineBuilder b;
    bool wrap = maxWidth >= 0 &&
                (mode == NSLineBreakMode::WordWrapping || mode == NSLineBreakMode::CharWrapping);
    for (char32_t cp : TextUnits::codePoints(text)) {
        if (cp == '\n') {
            b.flush();
            continue;
        }
        double w = widthOf(cp);
        // An empty line takes its first character whatever its width, so a very narrow box still
        // makes progress. The 1e-9 keeps rounding in the sum from breaking a line that just fits.
        if (wrap && !b.current.empty() && b.width + w > maxWidth + 1e-9) {
            // Word wrapping carries the unfinished narrow word over to the next line.
            auto space = std::find(b.current.rbegin(), b.current.rend(), U' ');
            // If "ab cd" has no room for a following "e", the line becomes "ab" and "cd" moves
            // down to meet the "e". With no space in the line the word is split, and with the
            // space last there is nothing to carry.
            bool carry = mode == NSLineBreakMode::WordWrapping && cp != ' ' &&
                         !TextUnits::isWide(cp) && space != b.current.rend() &&
                         space != b.current.rbegin();
            std::vector<char32_t> rest;
            if (carry) {
                rest.assign(space.base(), b.current.end());
                b.current.erase(space.base() - 1, b.current.end());
            }
            b.flush();
            for (char32_t r : rest) {
                b.current.push_back(r);
                b.width += widthOf(r);
            }
            // The space that caused the break is dropped, so the new line does not start with it.
            if (cp == ' ') continue;
        }
        b.current.push_back(cp);
        b.width += w;
    }
    b.flush();
    return b.lines;
}

CGSize UIFont::sizeOfText(const std::string& text, CGSize constrained, NSLineBreakMode mode,
                          int maxLines) const {
    if (text.empty()) return {0, 0};
    // No limit is passed on as -1, because lines() takes 0 as a real width.
    double maxWidth = constrained.width > 0 ? constrained.width : -1;
    auto all = lines(text, maxWidth, mode);
    std::size_t count = all.size();
    if (maxLines > 0) count = std::min<std::size_t>(count, maxLines);
    if (constrained.height > 0) {
        const double linesFit = std::floor(constrained.height / lineHeight() + 1e-9);
        auto fit = static_cast<std::size_t>(geometry_bounds::clamped(linesFit, 0, 1e6));
        count = std::max<std::size_t>(1, std::min(count, fit));
    }
    double width = 0;
    for (std::size_t i = 0; i < count; ++i) width = std::max(width, widthOfText(all[i]));
    if (maxWidth >= 0) width = std::min(width, maxWidth);
    return {width, lineHeight() * count};
}
