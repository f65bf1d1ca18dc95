#include "platform/uikit/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Text.h"

namespace {

constexpr double kSlack = 1e-6;
// Lines are broken by the widths of their characters, and a whole line may measure a little
// wider (shaping); what passes the box's edge by less than this shows no cut.
constexpr double kUnseen = 0.5;
// A line measured whole may be a little wider than its characters apart (kerning, shaping):
// so many characters at most are given back after the search.
constexpr int kMostStepsBack = 8;
const std::string kEllipsis = "…";

bool isTruncating(NSLineBreakMode mode) {
    return mode == NSLineBreakMode::TruncatingTail || mode == NSLineBreakMode::TruncatingHead ||
           mode == NSLineBreakMode::TruncatingMiddle;
}

// How many of the points, from the first, fit within the room.
std::size_t fitting(const std::vector<double>& widths, double room) {
    std::size_t keep = 0;
    double sum = 0;
    while (keep < widths.size() && sum + widths[keep] <= room + kSlack) sum += widths[keep++];
    return keep;
}

double sum(const std::vector<double>& widths) {
    double total = 0;
    for (double w : widths) total += w;
    return total;
}

// Whether the line fits, asked of the whole line only when its characters nearly fit.
bool fits(const UIFont& font, const std::string& line, const std::vector<double>& widths,
          double width) {
    double apart = sum(widths);
    if (apart > 2 * width + 1) return false;
    return font.widthOfText(line) <= width + kUnseen;
}

// A clipped line is drawn up to the first character that starts past the box's edge.
std::string clipped(const UIFont& font, const std::string& line, double width, bool& cut) {
    const std::u32string points = UIFont::shownCodePoints(line);
    const auto widths = font.widthsOf(points);
    if (fits(font, line, widths, width)) return line;
    cut = true;
    std::size_t keep = std::min(points.size(), fitting(widths, width) + 1);
    return Text::fromUtf32(std::u32string_view(points).substr(0, keep));
}

// Whether the text has more code points than are laid out.
bool overCap(const std::string& text) {
    std::size_t points = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80 && ++points > UIFont::kMostShownCharacters) return true;
    }
    return false;
}

}  // namespace

std::string TextLayout::truncated(const UIFont& font, const std::string& line, double width,
                                  bool head) {
    std::u32string points = UIFont::shownCodePoints(line);
    if (head) std::reverse(points.begin(), points.end());
    const auto widths = font.widthsOf(points);
    if (fits(font, line, widths, width)) return line;
    const double room = width - font.widthOfText(kEllipsis);
    if (room < -kSlack) return "";
    std::size_t keep = fitting(widths, room);
    for (int step = 0;; ++step) {
        std::u32string kept = points.substr(0, keep);
        if (head) std::reverse(kept.begin(), kept.end());
        std::string candidate =
            head ? kEllipsis + Text::fromUtf32(kept) : Text::fromUtf32(kept) + kEllipsis;
        if (keep == 0 || step == kMostStepsBack || font.widthOfText(candidate) <= width + kSlack)
            return candidate;
        --keep;
    }
}

TextBlock TextLayout::layOut(const std::string& text, const UIFont& font, CGSize box,
                             int numberOfLines, NSLineBreakMode mode) {
    TextBlock block;
    if (text.empty() || box.width <= 0 || box.height <= 0) return block;
    const bool oneLine = numberOfLines == 1;
    const auto wrapMode =
        mode == NSLineBreakMode::CharWrapping ? mode : NSLineBreakMode::WordWrapping;
    auto lines = oneLine ? font.lines(text, -1, mode) : font.lines(text, box.width, wrapMode);
    // A one-line box shows the text up to its first line feed, with no "…" for the rest.
    const bool moreLines = oneLine && lines.size() > 1;
    if (moreLines) lines.resize(1);
    std::size_t count = lines.size();
    if (numberOfLines > 0) count = std::min<std::size_t>(count, numberOfLines);
    // The line height is that of a font of at least the smallest size.
    const double linesFit = std::floor(box.height / std::max(font.lineHeight(), 0.1) + 1e-6);
    auto fit = static_cast<std::size_t>(geometry_bounds::clamped(linesFit, 0, 1e6));
    count = std::max<std::size_t>(1, std::min(count, fit));
    block.cut = moreLines || count < lines.size() || overCap(text);
    const bool dropped = count < lines.size();
    lines.resize(count);
    const bool truncating = isTruncating(mode);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string& line = lines[i];
        const bool last = i + 1 == lines.size();
        if (truncating && last && dropped) {
            line = truncated(font, line + kEllipsis, box.width, false);
            continue;
        }
        if (!truncating) {
            line = clipped(font, line, box.width, block.cut);
            continue;
        }
        std::string shown =
            truncated(font, line, box.width, mode == NSLineBreakMode::TruncatingHead);
        if (shown != line) block.cut = true;
        line = std::move(shown);
    }
    block.lines = std::move(lines);
    return block;
}

double TextLayout::fittingSize(const UIFont& font, const std::string& text, double width,
                               double minimumSize) {
    const auto lines = font.lines(text, -1, NSLineBreakMode::Clipping);
    const std::string& line = lines.front();
    const double natural = font.widthOfText(line);
    const double own = font.pointSize();
    if (natural <= width + kSlack || natural <= 0) return own;
    const double least = std::min(own, minimumSize);
    double size = std::max(least, own * width / natural);
    // Widths are not quite in proportion to the size: a few steps down till it fits.
    for (int step = 0; step < kMostStepsBack && size > least; ++step) {
        if (UIFont(font.fontName(), size, font.isBold()).widthOfText(line) <= width + kSlack) break;
        size = std::max(least, size - 0.5);
    }
    return size;
}
