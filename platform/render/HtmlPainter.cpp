#include "platform/render/HtmlPainter.h"

#include <cairo.h>
#include <litehtml.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/render/FontBook.h"
#include "platform/uikit/HtmlLayout.h"
#include "platform/uikit/TextUnits.h"
#include "platform/uikit/UIFont.h"

namespace {

void setColor(cairo_t* cr, const litehtml::web_color& c) {
    cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0);
}

void fill(cairo_t* cr, const litehtml::position& p) {
    cairo_rectangle(cr, p.x, p.y, p.width, p.height);
    cairo_fill(cr);
}

// litehtml's side of a page being drawn: fonts measured as UIFont measures (the drawn fonts'
// metrics while a program draws), text drawn through the font book.
class DrawingContainer : public litehtml::document_container {
  public:
    DrawingContainer(cairo_t* cr, int width) : cr_(cr), width_(width) {}

    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                   litehtml::font_style, unsigned int,
                                   litehtml::font_metrics* fm) override {
        fonts_.push_back(std::make_unique<UIFont>(faceName ? faceName : "", size, weight >= 600));
        // The same line boxes as the layout that measured the page.
        if (fm) {
            fm->height = static_cast<int>(std::lround(size * 1.2));
            fm->ascent = size;
            fm->descent = fm->height - fm->ascent;
            fm->x_height = size / 2;
            fm->draw_spaces = false;
        }
        return reinterpret_cast<litehtml::uint_ptr>(fonts_.back().get());
    }
    void delete_font(litehtml::uint_ptr) override {}
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) override {
        auto* f = reinterpret_cast<UIFont*>(font);
        if (!f || !text) return 0;
        return static_cast<int>(std::lround(f->widthOfText(text)));
    }
    void draw_text(litehtml::uint_ptr, const litehtml::tchar_t* text, litehtml::uint_ptr font,
                   litehtml::web_color color, const litehtml::position& pos) override {
        auto* f = reinterpret_cast<UIFont*>(font);
        if (!f || !text) return;
        setColor(cr_, color);
        // The glyphs centred in the line box the layout gave.
        double y = pos.y + (pos.height - f->lineHeight()) / 2;
        FontBook::shared()->drawLine(cr_, *f, text, pos.x, y);
    }
    int pt_to_px(int pt) const override { return pt * 4 / 3; }
    int get_default_font_size() const override { return HtmlLayout::defaultFontSize; }
    const litehtml::tchar_t* get_default_font_name() const override { return "sans-serif"; }
    void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker& marker) override {
        setColor(cr_, marker.color);
        const auto& p = marker.pos;
        cairo_arc(cr_, p.x + p.width / 2.0, p.y + p.height / 2.0, std::min(p.width, p.height) / 3.0,
                  0, 2 * M_PI);
        cairo_fill(cr_);
    }
    void load_image(const litehtml::tchar_t*, const litehtml::tchar_t*, bool) override {}
    void get_image_size(const litehtml::tchar_t*, const litehtml::tchar_t*,
                        litehtml::size& sz) override {
        sz.width = static_cast<int>(HtmlLayout::placeholderImageSide);
        sz.height = static_cast<int>(HtmlLayout::placeholderImageSide);
    }
    void draw_background(litehtml::uint_ptr, const litehtml::background_paint& bg) override {
        if (!bg.image.empty()) {
            cairo_set_source_rgba(cr_, 0.88, 0.88, 0.88, 1);
            fill(cr_, bg.border_box);
            return;
        }
        if (bg.color.alpha == 0) return;
        setColor(cr_, bg.color);
        fill(cr_, bg.clip_box);
    }
    void draw_borders(litehtml::uint_ptr, const litehtml::borders& b, const litehtml::position& p,
                      bool) override {
        struct Side {
            const litehtml::border& border;
            litehtml::position rect;
        };
        const Side sides[] = {
            {b.top, {p.x, p.y, p.width, b.top.width}},
            {b.bottom, {p.x, p.y + p.height - b.bottom.width, p.width, b.bottom.width}},
            {b.left, {p.x, p.y, b.left.width, p.height}},
            {b.right, {p.x + p.width - b.right.width, p.y, b.right.width, p.height}},
        };
        for (const auto& side : sides) {
            if (side.border.width <= 0 || side.border.style == litehtml::border_style_none ||
                side.border.style == litehtml::border_style_hidden)
                continue;
            setColor(cr_, side.border.color);
            fill(cr_, side.rect);
        }
    }
    void set_caption(const litehtml::tchar_t*) override {}
    void set_base_url(const litehtml::tchar_t*) override {}
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) override {}
    void set_cursor(const litehtml::tchar_t*) override {}
    void transform_text(litehtml::tstring&, litehtml::text_transform) override {}
    void import_css(litehtml::tstring&, const litehtml::tstring&, litehtml::tstring&) override {}
    void set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool,
                  bool) override {}
    void del_clip() override {}
    void get_client_rect(litehtml::position& client) const override {
        client = litehtml::position(0, 0, width_, 480);
    }
    std::shared_ptr<litehtml::element> create_element(
        const litehtml::tchar_t*, const litehtml::string_map&,
        const std::shared_ptr<litehtml::document>&) override {
        return nullptr;
    }
    void get_media_features(litehtml::media_features& media) const override {
        media.type = litehtml::media_type_screen;
        media.width = width_;
        media.height = 480;
        media.device_width = 320;
        media.device_height = 480;
        media.color = 8;
        media.monochrome = 0;
        media.color_index = 256;
        media.resolution = 96;
    }
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override {
        language = "zh";
        culture = "CN";
    }
    // Breaks as the layout that measured the page does: wide characters anywhere, other text
    // at spaces.
    void split_text(const char* text, const std::function<void(const litehtml::tchar_t*)>& on_word,
                    const std::function<void(const litehtml::tchar_t*)>& on_space) override {
        std::string word;
        auto flush = [&] {
            if (!word.empty()) on_word(word.c_str());
            word.clear();
        };
        for (const auto& ch : TextUnits::keystrokes(text ? text : "")) {
            bool space = ch == " " || ch == "\t" || ch == "\n" || ch == "\r";
            auto cps = TextUnits::codePoints(ch);
            bool wide = !cps.empty() && TextUnits::isWide(cps.front());
            if (space || wide) {
                flush();
                space ? on_space(ch.c_str()) : on_word(ch.c_str());
                continue;
            }
            word += ch;
        }
        flush();
    }

  private:
    cairo_t* cr_;
    int width_;
    std::vector<std::unique_ptr<UIFont>> fonts_;
};

litehtml::context& drawingContext() {
    static litehtml::context* context = [] {
        auto* c = new litehtml::context;
        c->load_master_stylesheet(HtmlLayout::masterStyleSheet());
        return c;
    }();
    return *context;
}

}  // namespace

void HtmlPainter::draw(cairo_t* cr, const std::string& html, double width, CGPoint offset,
                       CGSize visible) {
    if (html.empty() || width <= 0) return;
    int pixels = std::max(1, static_cast<int>(width));
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, visible.width, visible.height);
    cairo_clip(cr);
    try {
        DrawingContainer container(cr, pixels);
        auto document =
            litehtml::document::createFromString(html.c_str(), &container, &drawingContext());
        if (document) {
            document->render(pixels);
            litehtml::position clip(0, 0, static_cast<int>(visible.width),
                                    static_cast<int>(visible.height));
            document->draw(reinterpret_cast<litehtml::uint_ptr>(cr), static_cast<int>(-offset.x),
                           static_cast<int>(-offset.y), &clip);
        }
    } catch (...) {
        // A page that cannot be laid out draws nothing.
    }
    cairo_restore(cr);
}
