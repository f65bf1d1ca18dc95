/*
 * Draws HTML pages through litehtml, which calls back into DrawingContainer for each text, marker,
 * background and border. draw() clips to the visible box, fetches a laid-out page from a short
 * list ordered by last use, and lends it the cairo context for that one drawing. The list lives as
 * long as the process and has no lock, so calls must not overlap.
 */
#include "platform/render/HtmlPainter.h"

#include <cairo.h>
#include <litehtml.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/FontBook.h"
#include "platform/render/ViewRenderer.h"
#include "platform/uikit/HtmlContainer.h"
#include "platform/uikit/HtmlImages.h"
#include "platform/uikit/UIFont.h"

namespace {

void setColor(cairo_t* cr, const litehtml::web_color& c) {
    cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0);
}

void fill(cairo_t* cr, const litehtml::position& p) {
    cairo_rectangle(cr, p.x, p.y, p.width, p.height);
    cairo_fill(cr);
}

// A page being drawn: laid out exactly as it was measured, text drawn through the font book.
class DrawingContainer : public HtmlContainer {
  public:
    // The base is initialised before the member, so images.get() is read before the pointer is
    // moved from. kept_ then holds the images alive as long as the container.
    DrawingContainer(int width, std::shared_ptr<const HtmlImages> images)
        : HtmlContainer(width, images.get()), kept_(std::move(images)) {}
    void setContext(cairo_t* cr) { cr_ = cr; }

    void draw_text(litehtml::uint_ptr, const litehtml::tchar_t* text, litehtml::uint_ptr font,
                   litehtml::web_color color, const litehtml::position& pos) override {
        // litehtml hands back the font handle its container gave it, so that handle has to be a
        // UIFont pointer.
        auto* f = reinterpret_cast<UIFont*>(font);
        if (!f || !text) return;
        setColor(cr_, color);
        // The glyphs centred in the line box the layout gave.
        double y = pos.y + (pos.height - f->lineHeight()) / 2;
        FontBook::shared()->drawLine(cr_, *f, text, pos.x, y);
    }
    void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker& marker) override {
        setColor(cr_, marker.color);
        const auto& p = marker.pos;
        // The marker is a dot whatever its type, with a radius of a third of the shorter side: a 9
        // by 9 box gives radius 3.
        cairo_arc(cr_, p.x + p.width / 2.0, p.y + p.height / 2.0, std::min(p.width, p.height) / 3.0,
                  0, 2 * M_PI);
        cairo_fill(cr_);
    }
    void draw_background(litehtml::uint_ptr, const litehtml::background_paint& bg) override {
        // A background with an image is drawn as the picture alone; its colour is not painted
        // beneath.
        if (!bg.image.empty()) return drawPicture(bg);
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
        // Each side is a full-length strip inside the box: with x 10, width 100 and a right border
        // of 2, the right strip starts at 108. Strips overlap at the corners, where the later one
        // wins, so left and right cover top and bottom.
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

  private:
    // A picture fills the box the layout gave it; one that has not arrived is a grey box.
    void drawPicture(const litehtml::background_paint& bg) {
        auto image = kept_ ? kept_->imageFor(bg.image) : nullptr;
        if (!image) {
            cairo_set_source_rgba(cr_, 0.88, 0.88, 0.88, 1);
            fill(cr_, bg.border_box);
            return;
        }
        // The origin box sets the picture's size and place, the clip box how much of it shows.
        const auto& box = bg.origin_box;
        cairo_save(cr_);
        cairo_rectangle(cr_, bg.clip_box.x, bg.clip_box.y, bg.clip_box.width, bg.clip_box.height);
        cairo_clip(cr_);
        ViewRenderer(cr_).drawImage(*image, CGRectMake(box.x, box.y, box.width, box.height));
        cairo_restore(cr_);
    }

    cairo_t* cr_ = nullptr;
    std::shared_ptr<const HtmlImages> kept_;
};

// A page laid out at a width, kept between frames: drawn again, it is not laid out again.
struct KeptPage {
    std::string html;
    int width = 0;
    std::shared_ptr<const HtmlImages> images;
    // On the heap, so its address holds while the vector moves pages about: the document keeps a
    // pointer to its container. Declared before the document so that it is destroyed after it, as
    // the document still calls the container while it is torn down.
    std::unique_ptr<DrawingContainer> container;
    litehtml::document::ptr document;
};

// The pages drawn lately, the latest first; a few, as a screen shows only a few at once.
constexpr std::size_t kKeptPages = 16;

// Returns a pointer into the list, good only until the next call, which may reorder it or drop a
// page. It is null when the layout gives no document; such a page is not stored and is tried again
// next time.
KeptPage* keptPage(const std::string& html, int width,
                   const std::shared_ptr<const HtmlImages>& images) {
    static std::vector<KeptPage> kept;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // The cheap comparisons come first. Images are compared by pointer, so another set under
        // the same text means a new layout.
        if (kept[i].width != width || kept[i].images != images || kept[i].html != html) continue;
        // Moves the page found to the front and keeps the order of the rest: A B C with i = 2
        // becomes C A B. The last page is thus the one unused the longest, which pop_back() drops.
        std::rotate(kept.begin(), kept.begin() + static_cast<long>(i),
                    kept.begin() + static_cast<long>(i) + 1);
        return &kept.front();
    }
    KeptPage page{html, width, images, std::make_unique<DrawingContainer>(width, images), nullptr};
    page.document = page.container->layOut(html, width);
    if (!page.document) return nullptr;
    if (kept.size() >= kKeptPages) kept.pop_back();
    kept.insert(kept.begin(), std::move(page));
    return &kept.front();
}

}  // namespace

void HtmlPainter::draw(cairo_t* cr, const std::string& html, double width, CGPoint offset,
                       CGSize visible, std::shared_ptr<const HtmlImages> images) {
    using namespace geometry_bounds;
    // Sizes and offsets go through the bounds helpers before the casts to int below, because
    // converting a double outside int's range is undefined.
    width = length(width);
    visible = {length(visible.width), length(visible.height)};
    offset = {coordinate(offset.x), coordinate(offset.y)};
    if (html.empty() || width <= 0) return;
    // Layout works in whole units: 320.7 is laid out at 320, and a width below 1 at 1.
    int pixels = std::max(1, static_cast<int>(width));
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, visible.width, visible.height);
    cairo_clip(cr);
    try {
        if (auto* page = keptPage(html, pixels, images)) {
            page->container->setContext(cr);
            litehtml::position clip(0, 0, static_cast<int>(visible.width),
                                    static_cast<int>(visible.height));
            // Scrolling moves the page's origin the other way: with an offset of 150 the page
            // starts at -150, and what lies 150 down it meets the top edge.
            page->document->draw(reinterpret_cast<litehtml::uint_ptr>(cr),
                                 static_cast<int>(-offset.x), static_cast<int>(-offset.y), &clip);
            // The page outlives this call and the context may not; the next drawing sets its own.
            page->container->setContext(nullptr);
        }
    } catch (...) {
        // A page that cannot be laid out draws nothing.
    }
    // Outside the try block, so the clip is undone after an exception as well.
    cairo_restore(cr);
}
