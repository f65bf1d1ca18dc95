#include "platform/uikit/HtmlLayout.h"

#include <litehtml.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/uikit/TextUnits.h"
#include "platform/uikit/UIFont.h"

namespace {

const char* const kMasterCss = R"css(
html, body, div, p, h1, h2, h3, h4, h5, h6, ul, ol, dl, dt, dd, pre, blockquote, address,
center, form, fieldset, header, footer, section, article, nav, aside, hr, table, caption
{ display: block; }
head, script, style, title, meta, link, noscript { display: none; }
li { display: list-item; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
thead { display: table-header-group; } tbody { display: table-row-group; }
tfoot { display: table-footer-group; } tr { display: table-row; }
td, th { display: table-cell; padding: 1px; } th { font-weight: bold; text-align: center; }
caption { display: table-caption; text-align: center; }
img { display: inline-block; }
br { display: block; }
span, a, b, strong, i, em, u, font, sub, sup, small, big, label, code { display: inline; }
body { margin: 8px; }
p, blockquote, ul, ol, dl, pre { margin-top: 1em; margin-bottom: 1em; }
blockquote { margin-left: 40px; margin-right: 40px; }
ul, ol { padding-left: 40px; } ul { list-style-type: disc; } ol { list-style-type: decimal; }
dd { margin-left: 40px; }
h1 { font-size: 2em; margin: 0.67em 0; font-weight: bold; }
h2 { font-size: 1.5em; margin: 0.83em 0; font-weight: bold; }
h3 { font-size: 1.17em; margin: 1em 0; font-weight: bold; }
h4 { margin: 1.33em 0; font-weight: bold; }
h5 { font-size: 0.83em; margin: 1.67em 0; font-weight: bold; }
h6 { font-size: 0.67em; margin: 2.33em 0; font-weight: bold; }
b, strong { font-weight: bold; } i, em { font-style: italic; } u { text-decoration: underline; }
pre, code { font-family: monospace; white-space: pre; }
sub, sup, small { font-size: 0.83em; } big { font-size: 1.17em; }
center { text-align: center; }
hr { border: 1px inset; margin: 0.5em 0; }
)css";

// litehtml's side of the page: fonts from the platform's model, no drawing, no fetching.
class MeasuringContainer : public litehtml::document_container {
  public:
    explicit MeasuringContainer(int width) : width_(width) {}

    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                   litehtml::font_style, unsigned int,
                                   litehtml::font_metrics* fm) override {
        fonts_.push_back(std::make_unique<UIFont>(faceName ? faceName : "", size, weight >= 600));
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
    void draw_text(litehtml::uint_ptr, const litehtml::tchar_t*, litehtml::uint_ptr,
                   litehtml::web_color, const litehtml::position&) override {}
    int pt_to_px(int pt) const override { return pt * 4 / 3; }
    int get_default_font_size() const override { return HtmlLayout::defaultFontSize; }
    const litehtml::tchar_t* get_default_font_name() const override { return "sans-serif"; }
    void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker&) override {}
    void load_image(const litehtml::tchar_t*, const litehtml::tchar_t*, bool) override {}
    void get_image_size(const litehtml::tchar_t*, const litehtml::tchar_t*,
                        litehtml::size& sz) override {
        sz.width = static_cast<int>(HtmlLayout::placeholderImageSide);
        sz.height = static_cast<int>(HtmlLayout::placeholderImageSide);
    }
    void draw_background(litehtml::uint_ptr, const litehtml::background_paint&) override {}
    void draw_borders(litehtml::uint_ptr, const litehtml::borders&, const litehtml::position&,
                      bool) override {}
    void set_caption(const litehtml::tchar_t*) override {}
    void set_base_url(const litehtml::tchar_t*) override {}
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) override {}
    void set_cursor(const litehtml::tchar_t*) override {}
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override {
        for (auto& c : text) {
            if (tt == litehtml::text_transform_uppercase && c >= 'a' && c <= 'z') c -= 32;
            if (tt == litehtml::text_transform_lowercase && c >= 'A' && c <= 'Z') c += 32;
        }
    }
    // Linked style sheets are not fetched.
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
    // Wide characters break anywhere, as a browser breaks Chinese text; other text at spaces.
    void split_text(const char* text, const std::function<void(const litehtml::tchar_t*)>& on_word,
                    const std::function<void(const litehtml::tchar_t*)>& on_space) override {
        std::string word;
        auto flush = [&] {
            if (!word.empty()) on_word(word.c_str());
            word.clear();
        };
        for (const auto& ch : TextUnits::keystrokes(text ? text : "")) {
            if (ch == " " || ch == "\t" || ch == "\n" || ch == "\r") {
                flush();
                on_space(ch.c_str());
                continue;
            }
            auto cps = TextUnits::codePoints(ch);
            if (!cps.empty() && TextUnits::isWide(cps.front())) {
                flush();
                on_word(ch.c_str());
                continue;
            }
            word += ch;
        }
        flush();
    }

  private:
    int width_;
    std::vector<std::unique_ptr<UIFont>> fonts_;
};

void collectText(const litehtml::element::ptr& element, std::string& out) {
    if (!element || element->get_display() == litehtml::display_none) return;
    std::size_t count = element->get_children_count();
    if (count == 0) {
        litehtml::tstring text;
        element->get_text(text);
        out += text;
        return;
    }
    for (std::size_t i = 0; i < count; ++i)
        collectText(element->get_child(static_cast<int>(i)), out);
}

std::string collapseSpaces(const std::string& text) {
    std::string out;
    bool space = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

// The master style sheet is parsed once.
struct MasterContext {
    litehtml::context context;
    MasterContext() { context.load_master_stylesheet(kMasterCss); }
};

litehtml::context& sharedContext() {
    static MasterContext master;
    return master.context;
}

}  // namespace

const char* HtmlLayout::masterStyleSheet() {
    return kMasterCss;
}

HtmlMeasure HtmlLayout::measure(const std::string& html, double width) {
    HtmlMeasure result;
    int pixels = std::max(1, static_cast<int>(width));
    try {
        MeasuringContainer container(pixels);
        auto document =
            litehtml::document::createFromString(html.c_str(), &container, &sharedContext());
        if (!document) return result;
        document->render(pixels);
        result.height = document->height();
        std::string text;
        collectText(document->root(), text);
        result.text = collapseSpaces(text);
    } catch (...) {
        // A page that cannot be laid out measures nothing.
        return {};
    }
    return result;
}
