/*
 * Measures and draws single lines of text with Pango on cairo, keeping results at each stage:
 * widths, line heights, shaped layouts and finished pictures. Measuring and drawing have separate
 * contexts from one font map, because drawing fits its context to the target's transform and
 * measured widths must not follow that. drawKeptLine() builds its pictures with drawLine(), which
 * centres the layout by lineHeight(). The const methods fill these caches without a lock, so calls
 * on one book must not overlap.
 */
#include "platform/render/FontBook.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>

#include "platform/uikit/UIColor.h"
namespace {

// Unhinted metrics keep widths the same at every scale the screens are drawn at.
void configure(PangoContext* context) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    // Options set on the context win over those pango_cairo_update_context() takes from the target
    // surface, so the drawing context keeps them too.
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
}

PangoFontDescription* describe(const UIFont& font) {
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, FontBook::families());
    pango_font_description_set_weight(description,
                                      font.isBold() ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is in user-space units and skips the conversion from points by resolution:
    // size 17 becomes 17 * 1024 = 17408 Pango units.
    pango_font_description_set_absolute_size(description, font.pointSize() * PANGO_SCALE);
    return description;
}

// The caller owns the layout and releases it with g_object_unref(). The layout copies the font
// description and the text, so neither has to outlive this call.
PangoLayout* layoutFor(PangoContext* context, const UIFont& font, const std::string& text) {
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* description = describe(font);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    return layout;
}

}  // namespace

FontBook::FontBook() {
    map_ = pango_cairo_font_map_new();
    measuring_ = pango_font_map_create_context(map_);
    drawing_ = pango_font_map_create_context(map_);
    configure(measuring_);
    configure(drawing_);
}

FontBook::~FontBook() {
    g_object_unref(drawing_);
    g_object_unref(measuring_);
    g_object_unref(map_);
}

const std::shared_ptr<FontBook>& FontBook::shared() {
    static std::shared_ptr<FontBook> book = std::make_shared<FontBook>();
    return book;
}

void FontBook::installAsTextMetrics() {
    UIFont::setTextMetrics(shared());
}

const char* FontBook::families() {
    return "WenQuanYi Micro Hei,Noto Sans CJK SC,sans-serif";
}

double FontBook::measure(const UIFont& font, const std::string& text) const {
    PangoLayout* layout = layoutFor(measuring_, font, text);
    PangoRectangle logical;
    // The logical rectangle spans the advances rather than the ink, so spaces count towards the
    // width.
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    return static_cast<double>(logical.width) / PANGO_SCALE;
}

double FontBook::widthOfText(const UIFont& font, const std::string& text) const {
    if (text.empty()) return 0;
    // The limit is in bytes, not characters: 200 characters of three bytes each make 600 and are
    // measured anew on each call.
    if (text.size() > kLongestKeptText) return measure(font, text);
    auto key = std::make_tuple(font.pointSize(), font.isBold(), text);
    auto found = widths_.find(key);
    if (found != widths_.end()) return found->second;
    double width = measure(font, text);
    // Kept within bounds: a screen shows far fewer texts than this.
    if (widths_.size() >= kMostKeptWidths) widths_.clear();
    widths_[key] = width;
    return width;
}

double FontBook::lineHeight(const UIFont& font) const {
    const auto key = std::make_pair(font.pointSize(), font.isBold());
    if (auto found = lineHeights_.find(key); found != lineHeights_.end()) return found->second;
    PangoFontDescription* description = describe(font);
    // The metrics come from the font alone, so all lines of one size and weight get the same
    // height whatever their text.
    PangoFontMetrics* metrics = pango_context_get_metrics(measuring_, description, nullptr);
    double height = static_cast<double>(pango_font_metrics_get_ascent(metrics) +
                                        pango_font_metrics_get_descent(metrics)) /
                    PANGO_SCALE;
    pango_font_metrics_unref(metrics);
    pango_font_description_free(description);
    lineHeights_[key] = height;
    return height;
}

void FontBook::drawLine(cairo_t* cr, const UIFont& font, const std::string& text, double x,
                        double y) const {
    if (text.empty()) return;
    // A change of the drawing's scale or turn tells the kept layouts to shape again.
    pango_cairo_update_context(cr, drawing_);
    const bool keep = text.size() <= kLongestKeptText;
    // A text too long to keep leaves the key's text empty, but that key is neither looked up nor
    // stored.
    auto key = std::make_tuple(font.pointSize(), font.isBold(), keep ? text : std::string());
    auto found = keep ? shaped_.find(key) : shaped_.end();
    if (found == shaped_.end()) {
        ShapedLine line;
        line.layout.reset(layoutFor(drawing_, font, text), g_object_unref);
        // The line's box is the font's line height; the layout's own box may differ a little.
        PangoRectangle logical;
        pango_layout_get_extents(line.layout.get(), nullptr, &logical);
        // Half the difference goes above the text: a line height of 20 and a layout height of 18
        // give 1. A taller layout gives a negative top and starts above y.
        line.top = (lineHeight(font) - static_cast<double>(logical.height) / PANGO_SCALE) / 2;
        if (!keep) {
            cairo_move_to(cr, x, y + line.top);
            pango_cairo_show_layout(cr, line.layout.get());
            return;
        }
        // The new line is not in the map yet, so clearing cannot free the layout about to be
        // drawn.
        if (shaped_.size() >= kMostShapedLines) shaped_.clear();
        found = shaped_.emplace(key, std::move(line)).first;
    }
    cairo_move_to(cr, x, y + found->second.top);
    pango_cairo_show_layout(cr, found->second.layout.get());
}

void FontBook::drawKeptLine(cairo_t* cr, const UIFont& font, const std::string& text,
                            const UIColor& color, double x, double y) const {
    // Set before the fallback below, since drawLine() paints in the current colour.
    cairo_set_source_rgba(cr, color.red(), color.green(), color.blue(), color.alpha());
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const double width = widthOfText(font, text) * m.xx;
    const double height = lineHeight(font) * m.yy;
    // Turned or mirrored drawing, or a line too long to keep: drawn afresh.
    const bool upright = m.xy == 0 && m.yx == 0 && m.xx > 0 && m.yy > 0;
    if (text.empty() || !upright || width > kWidestKeptLine || height > kWidestKeptLine)
        return drawLine(cr, font, text, x, y);
    double dx = x, dy = y;
    cairo_user_to_device(cr, &dx, &dy);
    // Only the fraction of the position enters the key. Device x 30.25 splits into 30 and 0.25, so
    // the same line at 31.25 finds the same picture.
    const double left = std::floor(dx), top = std::floor(dy);
    const KeptLineKey key{font.pointSize(), font.isBold(), m.xx,        m.yy,
                          dx - left,        dy - top,      color.red(), color.green(),
                          color.blue(),     color.alpha(), text};
    auto found = keptLines_.find(key);
    if (found == keptLines_.end()) {
        // The margin holds ink that reaches outside the line's box, and the fraction of a pixel
        // the text is shifted by. A width of 99.3 gives 100 + 2 * 8 = 116 pixels.
        cairo_surface_t* surface = cairo_image_surface_create(
            CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(width)) + 2 * kKeptMargin,
            static_cast<int>(std::ceil(height)) + 2 * kKeptMargin);
        cairo_t* picture = cairo_create(surface);
        cairo_translate(picture, kKeptMargin + dx - left, kKeptMargin + dy - top);
        cairo_scale(picture, m.xx, m.yy);
        cairo_set_source_rgba(picture, color.red(), color.green(), color.blue(), color.alpha());
        drawLine(picture, font, text, 0, 0);
        cairo_destroy(picture);
        if (keptLines_.size() >= kMostKeptLines) keptLines_.clear();
        found = keptLines_
                    .emplace(key, std::shared_ptr<cairo_surface_t>(surface, cairo_surface_destroy))
                    .first;
    }
    cairo_save(cr);
    // The picture is already at device scale, so it is placed with no transform and at whole
    // pixels, which copies it without resampling.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, found->second.get(), left - kKeptMargin, top - kKeptMargin);
    cairo_paint(cr);
    cairo_restore(cr);
}
