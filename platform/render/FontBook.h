#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "platform/uikit/UIFont.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
class UIColor;
typedef struct _PangoContext PangoContext;
typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoLayout PangoLayout;

// The fonts the screens are drawn with, found through fontconfig (a CJK family first, then the
// system's sans-serif), and their metrics. Installed as UIFont's text metrics while a program
// draws, so that labels are laid out with the sizes they are drawn at.
class FontBook : public TextMetrics {
  public:
    FontBook();
    ~FontBook() override;
    FontBook(const FontBook&) = delete;
    FontBook& operator=(const FontBook&) = delete;

    // The one book of the process, made on first use.
    static const std::shared_ptr<FontBook>& shared();
    // Makes UIFont measure with the shared book.
    static void installAsTextMetrics();

    double widthOfText(const UIFont& font, const std::string& text) const override;
    double lineHeight(const UIFont& font) const override;

    // Draws one line of text with its top left at (x, y) in the current colour.
    void drawLine(cairo_t* cr, const UIFont& font, const std::string& text, double x,
                  double y) const;

    // The same line drawn in the colour from a picture kept for its text, font, colour, scale
    // and place within a pixel: a line that only moves is shaped and rasterised once.
    void drawKeptLine(cairo_t* cr, const UIFont& font, const std::string& text,
                      const UIColor& color, double x, double y) const;

    // The family list handed to fontconfig.
    static const char* families();

  private:
    double measure(const UIFont& font, const std::string& text) const;

    PangoFontMap* map_ = nullptr;
    PangoContext* measuring_ = nullptr;
    PangoContext* drawing_ = nullptr;
    // Widths of single characters, which line breaking asks for again and again, and of the
    // lines each frame draws again.
    static constexpr std::size_t kLongestKeptText = 512;
    static constexpr std::size_t kMostKeptWidths = 8192;
    // Keyed by size and weight as numbers: measuring is asked for every character laid out.
    mutable std::map<std::tuple<double, bool, std::string>, double> widths_;
    mutable std::map<std::pair<double, bool>, double> lineHeights_;
    // The shaped lines drawn, with where each sits in its line box: a screen draws the same
    // lines again at every frame (a scrolling text, a label beside a spinner).
    struct ShapedLine {
        std::shared_ptr<PangoLayout> layout;
        double top = 0;
    };
    static constexpr std::size_t kMostShapedLines = 512;
    // Keyed by size, weight and text.
    mutable std::map<std::tuple<double, bool, std::string>, ShapedLine> shaped_;
    // Pictures of moving lines, a margin of kKeptMargin pixels around the line's box.
    static constexpr int kKeptMargin = 8;
    static constexpr std::size_t kMostKeptLines = 16;
    static constexpr double kWidestKeptLine = 8192;
    // Keyed by size, weight, the drawing's scale, the place within a pixel, the colour and the
    // text: numbers, since the key is made at every frame.
    using KeptLineKey = std::tuple<double, bool, double, double, double, double, double, double,
                                   double, double, std::string>;
    mutable std::map<KeptLineKey, std::shared_ptr<cairo_surface_t>> keptLines_;
};
