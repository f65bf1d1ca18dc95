#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/uikit/Geometry.h"

enum class NSLineBreakMode {
    WordWrapping,
    CharWrapping,
    Clipping,
    TruncatingHead,
    TruncatingTail,
    TruncatingMiddle
};

class UIFont;

// Where text sizes come from. None installed: the deterministic model of UIFont. A program
// that draws installs the metrics of the fonts it draws with, so that what is measured is
// what is drawn.
class TextMetrics {
  public:
    virtual ~TextMetrics() = default;
    virtual double widthOfText(const UIFont& font, const std::string& text) const = 0;
    virtual double lineHeight(const UIFont& font) const = 0;
};

// A font by name and size. By default its text sizes follow a deterministic model, so that
// layout does not depend on installed fonts: wide (CJK) characters are one font size wide,
// others 0.55 of it, and a line is 1.2 font sizes high.
class UIFont {
  public:
    // The size is held within the sizes text can be laid out and drawn at.
    UIFont(std::string name, double size, bool bold)
        : name_(std::move(name)), size_(geometry_bounds::fontSize(size)), bold_(bold) {}

    static std::shared_ptr<UIFont> systemFontOfSize(double size);
    static std::shared_ptr<UIFont> boldSystemFontOfSize(double size);
    static std::shared_ptr<UIFont> fontWithName(const std::string& name, double size);

    const std::string& fontName() const { return name_; }
    double pointSize() const { return size_; }
    bool isBold() const { return bold_; }
    double lineHeight() const;
    bool operator==(const UIFont&) const = default;

    // Null goes back to the deterministic model.
    static void setTextMetrics(std::shared_ptr<const TextMetrics> metrics);
    static const std::shared_ptr<const TextMetrics>& textMetrics();

    // Texts are laid out and drawn up to this many code points: more never fits a screen, and
    // a service's answer of megabytes would only cost time.
    static constexpr std::size_t kMostShownCharacters = 20000;
    // The code points of the text that are laid out.
    static std::u32string shownCodePoints(std::string_view text);

    double widthOfText(const std::string& text) const;
    // The width of each code point, in one pass.
    std::vector<double> widthsOf(std::u32string_view points) const;
    // Breaks text into lines no wider than maxWidth (a negative width: no limit). Breaks at
    // line feeds always; word wrapping breaks where the Unicode line-breaking rules allow, and
    // within a word only when the word alone is wider than the line; character wrapping
    // breaks between any two characters. Spaces at a break stay on the line that ends there
    // and are left out of it.
    std::vector<std::string> lines(const std::string& text, double maxWidth,
                                   NSLineBreakMode mode) const;
    // Size of the text within a box; maxLines 0 means no limit.
    CGSize sizeOfText(const std::string& text, CGSize constrained, NSLineBreakMode mode,
                      int maxLines = 0) const;

  private:
    double widthOf(char32_t cp) const;

    std::string name_;
    double size_;
    bool bold_;
};

// The size of a text drawn in the font within a box (a zero side is unbounded), as the
// framework's text measuring gives it.
inline CGSize sizeWithFont(const std::string& text, const std::shared_ptr<UIFont>& font,
                           CGSize constrained = {0, 0},
                           NSLineBreakMode mode = NSLineBreakMode::WordWrapping) {
    if (!font) return {0, 0};
    return font->sizeOfText(text, constrained, mode);
}
