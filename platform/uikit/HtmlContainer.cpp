/*
 * Lays out HTML pages with litehtml by answering its questions about fonts, text widths, picture
 * sizes, media and word breaks. A page is bounded, parsed against one shared master style sheet
 * and rendered, during which litehtml calls back into this container; a last walk over the
 * finished boxes then moves superscripts and subscripts. The fonts made on the way belong to the
 * container, and litehtml holds only raw pointers to them.
 */
#include "platform/uikit/HtmlContainer.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Text.h"
#include "platform/uikit/BoundedHtml.h"
#include "platform/uikit/HtmlImages.h"
#include "platform/uikit/HtmlLayout.h"
#include "platform/uikit/LineBreaker.h"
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
img { display: inline-block; max-width: 100%; }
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
sub, sup, small { font-size: 0.83em; }
sup { vertical-align: super; } sub { vertical-align: sub; } big { font-size: 1.17em; }
center { text-align: center; }
hr { border: 1px inset; margin: 0.5em 0; }
)css";

// Takes one character as UTF-8. Other blanks, such as the no-break space, do not match and stay
// part of their word.
bool isSpace(const std::string& ch) {
    return ch == " " || ch == "\t" || ch == "\n" || ch == "\r";
}

// How far an element's own vertical-align moves it off its parent's baseline, down positive.
// litehtml places every inline box on the baseline; the offsets are a browser's usual ones.
int ownShift(const litehtml::element::ptr& element) {
    // The shift follows the parent's font size, not the element's own smaller one: in 16 pixel
    // text a superscript rises 16 / 3 = 5 and a subscript sinks 16 / 5 = 3. The floor of 1 keeps
    // the shift visible in tiny fonts.
    auto parent = element->parent();
    if (!parent) return 0;
    int size = parent->get_font_size();
    switch (element->get_vertical_align()) {
        case litehtml::va_super:
            return -std::max(1, size / 3);
        case litehtml::va_sub:
            return std::max(1, size / 5);
        default:
            return 0;
    }
}

// A box in a line moves with its own alignment and that of the inline elements around it (up to
// the box that holds the line).
void shiftScripts(const litehtml::element::ptr& element) {
    // Must run once, after render has set the positions: the shift is added to y, so a second walk
    // over the same layout would move everything twice.
    auto display = element->get_display();
    if (display == litehtml::display_none) return;
    bool inLine = display == litehtml::display_inline_text || element->is_inline_box();
    if (inLine) {
        // A text run has no shift of its own, since the element around it supplies one in the loop
        // below. Text in a sup within a 16 pixel paragraph gets 0 from itself and -5 from the sup;
        // a sup nested in another adds both shifts.
        int shift = display == litehtml::display_inline_text ? 0 : ownShift(element);
        for (auto node = element->parent(); node && node->get_display() == litehtml::display_inline;
             node = node->parent())
            shift += ownShift(node);
        element->get_position().y += shift;
    }
    // Nothing is handed down to the children, because each box sums its inline ancestors itself.
    for (std::size_t i = 0; i < element->get_children_count(); ++i)
        shiftScripts(element->get_child(static_cast<int>(i)));
}

}  // namespace

// The pictures are not owned, so they must outlive the container; null means that no picture has
// arrived.
HtmlContainer::HtmlContainer(int width, const HtmlImages* images)
    : width_(width), images_(images) {}

HtmlContainer::~HtmlContainer() = default;

litehtml::context& HtmlContainer::sharedContext() {
    // Built on the first call and not freed, so the parsed style sheet serves every later page.
    static litehtml::context* context = [] {
        auto* c = new litehtml::context;
        c->load_master_stylesheet(kMasterCss);
        return c;
    }();
    return *context;
}

// The document keeps a pointer to this container, so the container must outlive it. The width
// given here drives the rendering, while media queries and the client rectangle answer with the
// constructor's width.
litehtml::document::ptr HtmlContainer::layOut(const std::string& html, int width) {
    // Bounding comes before parsing because the depth cap also limits the recursion of the parser,
    // the layout and the walk below.
    std::string bounded = BoundedHtml::bound(html);
    auto document = litehtml::document::createFromString(bounded.c_str(), this, &sharedContext());
    if (!document) return nullptr;
    document->render(width);
    // The walk is as deep as the bounded page.
    if (document->root()) shiftScripts(document->root());
    return document;
}

litehtml::uint_ptr HtmlContainer::create_font(const litehtml::tchar_t* faceName, int size,
                                              int weight, litehtml::font_style, unsigned int,
                                              litehtml::font_metrics* fm) {
    // Each font has its own allocation, so the pointer handed out stays valid when the vector
    // grows. Fonts live until the container goes, as delete_font does nothing. Weights from 600 up
    // are bold, so 700 is and 500 is not.
    fonts_.push_back(std::make_unique<UIFont>(faceName ? faceName : "", size, weight >= 600));
    if (fm) {
        // A size of 10 gives height 12, ascent 10, descent 2 and x-height 5. The descent is the
        // remainder, so that ascent and descent always add up to the height.
        fm->height = static_cast<int>(std::lround(size * 1.2));
        fm->ascent = size;
        fm->descent = fm->height - fm->ascent;
        fm->x_height = size / 2;
        fm->draw_spaces = false;
    }
    return reinterpret_cast<litehtml::uint_ptr>(fonts_.back().get());
}

// The handle is the font pointer that create_font returned. Widths are rounded to whole pixels,
// and a missing font or text measures 0.
int HtmlContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) {
    auto* f = reinterpret_cast<UIFont*>(font);
    if (!f || !text) return 0;
    return static_cast<int>(std::lround(f->widthOfText(text)));
}

int HtmlContainer::get_default_font_size() const {
    return HtmlLayout::defaultFontSize;
}

void HtmlContainer::get_image_size(const litehtml::tchar_t* source, const litehtml::tchar_t*,
                                   litehtml::size& sz) {
    if (auto size = images_ && source ? images_->sizeOf(source) : std::nullopt) {
        // At least 1 each way, so a picture whose side rounds to 0 still takes up room.
        sz.width = std::max(1, static_cast<int>(std::lround(size->width)));
        sz.height = std::max(1, static_cast<int>(std::lround(size->height)));
        return;
    }
    sz.width = static_cast<int>(HtmlLayout::placeholderImageSide);
    sz.height = static_cast<int>(HtmlLayout::placeholderImageSide);
}

// Only ASCII letters change, whose two cases lie 32 apart. The bytes of multi-byte UTF-8
// characters fall outside both ranges and pass through, and other transforms leave the text alone.
void HtmlContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
    for (auto& c : text) {
        if (tt == litehtml::text_transform_uppercase && c >= 'a' && c <= 'z') c -= 32;
        if (tt == litehtml::text_transform_lowercase && c >= 'A' && c <= 'Z') c += 32;
    }
}

void HtmlContainer::get_client_rect(litehtml::position& client) const {
    client = litehtml::position(0, 0, width_, 480);
}

void HtmlContainer::get_media_features(litehtml::media_features& media) const {
    media.type = litehtml::media_type_screen;
    media.width = width_;
    media.height = 480;
    // The device size is fixed, so only queries on the plain width follow the container.
    media.device_width = 320;
    media.device_height = 480;
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    media.resolution = 96;
}

void HtmlContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
    language = "zh";
    culture = "CN";
}

// Words end where the line breaker allows a break, so a page breaks its lines as labels do.
void HtmlContainer::split_text(const char* text,
                               const std::function<void(const litehtml::tchar_t*)>& on_word,
                               const std::function<void(const litehtml::tchar_t*)>& on_space) {
    const std::u32string points = Text::toUtf32(text ? text : "");
    std::string word;
    // Empty words are not reported, so a break right after a space adds nothing.
    auto flush = [&] {
        if (!word.empty()) on_word(word.c_str());
        word.clear();
    };
    std::size_t at = 0;
    // Each position is the exclusive end of a piece, and the index carries on from one piece to
    // the next. With breaks at 3, 4 and 5, "ab 中文" comes out as the word "ab", a space, "中" and
    // "文". Characters past the last break would not be reported, so the breaks must reach the end
    // of the text.
    for (const auto& b : LineBreaker::breaks(points)) {
        for (; at < b.position && at < points.size(); ++at) {
            std::string ch = Text::fromUtf32(std::u32string_view(&points[at], 1));
            if (!isSpace(ch)) {
                word += ch;
                continue;
            }
            // The pending word goes out before its space, which keeps the callbacks in text order.
            flush();
            on_space(ch.c_str());
        }
        flush();
    }
}
