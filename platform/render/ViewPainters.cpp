/*
 * Draws the built-in look of a view into a ViewRenderer: text, images, bars, cells, bubbles and
 * the like. ViewPainters::paint tries a table of painters in order; each tests the view's dynamic
 * type, and the first that fits draws it and ends the search. A view that none of them takes has
 * its drawRect run against a recording context, and the recorded operations are replayed. Painters
 * work in the view's own coordinates from a zero origin and keep nothing between calls. Those
 * whose picture depends on the run-loop clock also tell the renderer when it will next change.
 */
#include "platform/render/ViewPainters.h"

#include <cairo.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/kit/PopoverView.h"
#include "platform/kit/RoundProgressView.h"
#include "platform/render/HtmlPainter.h"
#include "platform/render/ViewRenderer.h"
#include "platform/uikit/DrawingContext.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UIPageControl.h"
#include "platform/uikit/UIProgressView.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/UIWebView.h"

namespace {

const UIColor kBlack(0, 0, 0, 1);
const UIColor kWhite(1, 1, 1, 1);
const UIColor kPlaceholder(0.7, 0.7, 0.7, 1);
// The colour is copied while the program's statics are set up, so tintColor() has to work before
// main begins, and the value here then stays the same.
const UIColor kTint = *UIColor::tintColor();
constexpr double kDisabledAlpha = 0.4;

// The origin is dropped on purpose: bounds may start elsewhere, as in a scrolled view, but
// painters such as placed() and paintProgress() count from zero.
CGRect boundsOf(const UIView& view) {
    return geometry_bounds::rect({{0, 0}, view.bounds().size});
}

// Takes dx off both the left and the right side, and dy off top and bottom: 100 by 44 at the
// origin, inset by 1 and 1, becomes 98 by 42 at (1, 1). Drawing a filled shape and then a smaller
// one over it is how the painters here make a border.
CGRect inset(const CGRect& r, double dx, double dy) {
    return {{r.minX() + dx, r.minY() + dy}, {r.size.width - 2 * dx, r.size.height - 2 * dy}};
}

// The next whole multiple of the step after now: when a picture that moves in steps changes.
double nextStep(double now, double step) {
    // The result lies after now even when now sits on a step: with a step of 0.25, both 0.6 and
    // 0.5 give 0.75. A step of zero would divide by zero, so now itself comes back.
    return step > 0 ? (std::floor(now / step) + 1) * step : now;
}

int alignmentOf(NSTextAlignment alignment) {
    return static_cast<int>(alignment);
}

void paintLabel(ViewRenderer& r, const UILabel& label) {
    auto font = label.fittedFont();
    CGRect box = boundsOf(label);
    auto mode = static_cast<int>(label.lineBreakMode());
    if (label.shadowColor() && label.shadowColor()->alpha() > 0) {
        // The shadow is the same text in a box moved by the offset. It has to be drawn before the
        // label's own text, which then lies on top, and it shares the font, alignment and line
        // settings so that both break alike.
        CGRect moved{
            {box.minX() + label.shadowOffset().width, box.minY() + label.shadowOffset().height},
            box.size};
        r.drawText(label.text(), *font, *label.shadowColor(), moved,
                   alignmentOf(label.textAlignment()), label.numberOfLines(), mode);
    }
    r.drawText(label.text(), *font, label.textColor() ? *label.textColor() : kBlack, box,
               alignmentOf(label.textAlignment()), label.numberOfLines(), mode);
}

void paintButton(ViewRenderer& r, const UIButton& button) {
    CGRect box = boundsOf(button);
    if (button.buttonType() == UIButtonType::RoundedRect) {
        r.fillRounded(box, 8, UIColor(0.6, 0.6, 0.6, 1));
        r.fillRounded(inset(box, 1, 1), 7, kWhite);
    }
    // The background image comes after the rounded shape and so covers it, and before the image
    // and title, which stay visible on top.
    if (auto background = button.currentBackgroundImage()) r.drawImage(*background, box);
    UIEdgeInsets content = button.contentEdgeInsets();
    CGRect area{{content.left, content.top},
                {box.size.width - content.left - content.right,
                 box.size.height - content.top - content.bottom}};
    auto image = button.currentImage();
    std::string title = button.currentTitle();
    const auto& font = *button.titleLabel()->font();
    // Image and title side by side, centred together.
    CGSize imageSize = image ? image->size() : CGSize{};
    // The image keeps its full width and the title gets at most what is left beside it; a longer
    // title is then shortened in the middle by drawText.
    double titleWidth = std::min(font.widthOfText(title), area.size.width - imageSize.width);
    // In an area 100 wide starting at 0, an image of 20 and a title of 60 leave 20 over, so x is
    // 10: the image starts at 10 and the title at 30.
    double x = area.minX() + (area.size.width - imageSize.width - titleWidth) / 2;
    if (image) {
        UIEdgeInsets in = button.imageEdgeInsets();
        // The insets move the image without resizing it, by the difference of opposite sides: left
        // 10 and right 4 shift it 6 to the right. The title's insets work the same way, on its own
        // frame.
        CGRect frame{{x + in.left - in.right,
                      area.minY() + (area.size.height - imageSize.height) / 2 + in.top - in.bottom},
                     imageSize};
        r.drawImage(*image, frame);
    }
    if (!title.empty()) {
        UIEdgeInsets in = button.titleEdgeInsets();
        auto color = button.currentTitleColor();
        // The colour is chosen in this order: the one for the current state, then the tint for a
        // rounded button, then the title label's colour, and white if there is none of these.
        if (!color) color = button.titleLabel()->textColor();
        if (button.buttonType() == UIButtonType::RoundedRect && !button.currentTitleColor())
            color = std::make_shared<UIColor>(kTint);
        CGRect frame{{x + imageSize.width + in.left - in.right, area.minY() + in.top - in.bottom},
                     {std::max(titleWidth, 1.0), area.size.height}};
        r.drawText(title, font, color ? *color : kWhite, frame, 1, 1,
                   static_cast<int>(NSLineBreakMode::TruncatingMiddle));
    }
    // Pressing is shown by a veil of black at a quarter strength over all that was drawn so far,
    // so this must come last. A button that has its own look for the highlighted state is left as
    // it is.
    if (button.isHighlighted() && button.adjustsImageWhenHighlighted() &&
        !button.hasOwnLook(UIControlState::Highlighted))
        r.fillRounded(box, button.layer().cornerRadius, UIColor(0, 0, 0, 0.25));
}

// Works out where an image goes in a view for a content mode. The result is counted from zero and
// uses the box's size, so the box must start at the origin, as boundsOf gives it. Modes without a
// case here fill the box.
CGRect placed(UIViewContentMode mode, CGSize image, const CGRect& box) {
    // An image without width or height gets the factor 1 instead of a division by zero.
    double sx = image.width > 0 ? box.size.width / image.width : 1;
    double sy = image.height > 0 ? box.size.height / image.height : 1;
    auto centred = [&](double scale) {
        CGSize s{image.width * scale, image.height * scale};
        return CGRect{{(box.size.width - s.width) / 2, (box.size.height - s.height) / 2}, s};
    };
    switch (mode) {
        case UIViewContentMode::ScaleToFill:
            return box;
        case UIViewContentMode::ScaleAspectFit:
            // The smaller factor shows the whole image, the larger one covers the whole box. An
            // image of 100 by 50 in a box of 200 by 200 has factors 2 and 4: fitting gives 200 by
            // 100 at (0, 50), filling gives 400 by 200 at (-100, 0).
            return centred(std::min(sx, sy));
        case UIViewContentMode::ScaleAspectFill:
            return centred(std::max(sx, sy));
        case UIViewContentMode::Center:
            return centred(1);
        case UIViewContentMode::Top:
            return {{(box.size.width - image.width) / 2, 0}, image};
        case UIViewContentMode::Bottom:
            return {{(box.size.width - image.width) / 2, box.size.height - image.height}, image};
        case UIViewContentMode::Left:
            return {{0, (box.size.height - image.height) / 2}, image};
        case UIViewContentMode::Right:
            return {{box.size.width - image.width, (box.size.height - image.height) / 2}, image};
    }
    return box;
}

void paintImageView(ViewRenderer& r, const UIImageView& view) {
    auto image =
        view.isHighlighted() && view.highlightedImage() ? view.highlightedImage() : view.image();
    // While an animation with frames runs, its frame replaces both the plain and the highlighted
    // image chosen above.
    if (view.isAnimating() && !view.animationImages().empty()) {
        const auto& frames = view.animationImages();
        // Without a duration of its own the animation shows 30 frames a second, so 4 frames last
        // 4/30 of a second.
        double duration =
            view.animationDuration() > 0 ? view.animationDuration() : frames.size() / 30.0;
        double now = RunLoop::main().now();
        // The frame follows from the run-loop clock, not from when the animation began, so views
        // with equal durations and frame counts move in step. With 4 frames over 4/30 s, a time of
        // 0.05 gives phase 0.375 and frame 1.
        double phase = geometry_bounds::clamped(std::fmod(now, duration) / duration, 0, 1);
        // A phase of exactly 1 would give an index one past the end, hence the cap at the last
        // frame.
        image =
            frames[std::min(frames.size() - 1, static_cast<std::size_t>(phase * frames.size()))];
        // Tells the renderer when the next frame is due; in the example above that is 2/30 s.
        r.changesAt(nextStep(now, duration / frames.size()));
    }
    if (!image) return;
    r.drawImage(*image, placed(view.contentMode(), image->size(), boundsOf(view)));
}

void paintTextField(ViewRenderer& r, const UITextField& field) {
    CGRect box = boundsOf(field);
    switch (field.borderStyle()) {
        case UITextBorderStyle::RoundedRect:
            // A grey shape with a white one laid over it, 1 point smaller on each side, leaves a
            // grey outline. The inner corner radius is smaller by the same point, which keeps the
            // outline even round the corners.
            r.fillRounded(box, 6, UIColor(0.75, 0.75, 0.75, 1));
            r.fillRounded(inset(box, 1, 1), 5, kWhite);
            break;
        case UITextBorderStyle::Line:
        case UITextBorderStyle::Bezel:
            r.fillRounded(box, 0, UIColor(0.4, 0.4, 0.4, 1));
            r.fillRounded(inset(box, 1, 1), 0, kWhite);
            break;
        case UITextBorderStyle::None:
            break;
    }
    auto font = field.font() ? field.font() : UIFont::systemFontOfSize(17);
    // With a border the text keeps 7 points from the left and right edges; without one it uses the
    // full width.
    CGRect text = inset(box, field.borderStyle() == UITextBorderStyle::None ? 0 : 7, 0);
    bool empty = field.text().empty();
    std::string shown = empty ? field.placeholder() : field.shownText();
    const UIColor& color = empty ? kPlaceholder : (field.textColor() ? *field.textColor() : kBlack);
    // Text too long for the field loses its beginning, so the end, where the caret stands, stays
    // in view.
    r.drawText(shown, *font, color, text, alignmentOf(field.textAlignment()), 1,
               static_cast<int>(NSLineBreakMode::TruncatingHead));
    if (!field.isEditing()) return;
    // The caret after the text.
    double width = empty ? 0 : std::min(font->widthOfText(shown), text.size.width);
    // In a bordered field 200 wide the text area runs from 7 to 193. Text 50 wide puts the caret
    // at 58 when aligned left, at 126 when centred and at 192 when aligned right. The capped width
    // keeps it by the field's edge for long text, and a placeholder counts as no width.
    double x = text.minX() + width + 1;
    if (field.textAlignment() == NSTextAlignment::Center) x = text.midX() + width / 2 + 1;
    if (field.textAlignment() == NSTextAlignment::Right) x = text.maxX() - 1;
    double h = font->lineHeight();
    r.fillRounded({{x, text.midY() - h / 2}, {2, h}}, 0, kTint);
}

void paintTextView(ViewRenderer& r, const UITextView& view) {
    auto font = view.font() ? view.font() : UIFont::systemFontOfSize(12);
    CGRect box = inset(boundsOf(view), 8, 8);
    // The text is broken into lines here just to count them. The count gives the height of the box
    // passed to drawText: 3 lines of 15 points make 45, but no more than the view has room for and
    // no less than one line, even for empty text.
    auto lines = font->lines(view.text(), box.size.width, NSLineBreakMode::WordWrapping);
    double height = std::min(box.size.height, font->lineHeight() * lines.size());
    // A text view's text starts at the top.
    r.drawText(view.text(), *font, view.textColor() ? *view.textColor() : kBlack,
               {box.origin, {box.size.width, std::max(height, font->lineHeight())}},
               alignmentOf(view.textAlignment()), 0,
               static_cast<int>(NSLineBreakMode::WordWrapping));
}

void paintSpinner(ViewRenderer& r, const UIActivityIndicatorView& spinner) {
    if (!spinner.isAnimating() && spinner.hidesWhenStopped()) return;
    cairo_t* cr = r.context();
    CGRect box = boundsOf(spinner);
    double radius = std::min(box.size.width, box.size.height) / 2;
    bool gray = spinner.activityIndicatorViewStyle() == UIActivityIndicatorViewStyle::Gray;
    double shade = gray ? 0.45 : 1.0;
    // A stopped spinner left showing stands still.
    int lead = 0;
    if (spinner.isAnimating()) {
        const double now = RunLoop::main().now();
        // The lead spoke moves on twelve times a second, one full turn per second: at 2.30 s the
        // fraction 0.30 times 12 gives spoke 3, and the next change is due at 28/12, about 2.33 s.
        lead = static_cast<int>(std::fmod(now, 1.0) * 12);
        r.changesAt(nextStep(now, 1.0 / 12));
    }
    // The move to the centre, the round caps and the line width hold until the restore below, so
    // they don't leak into what is drawn next on the shared context.
    cairo_save(cr);
    cairo_translate(cr, box.midX(), box.midY());
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, std::max(1.5, radius / 5));
    for (int i = 0; i < 12; ++i) {
        // Counts how many steps ago the lead passed this spoke. Adding 12 before the second
        // remainder keeps it from going negative: with lead 3, spoke 3 has age 0 and is solid,
        // spoke 2 has age 1, and spoke 4 has age 11 and an alpha of about 0.21.
        double age = ((lead - i) % 12 + 12) % 12;
        cairo_set_source_rgba(cr, shade, shade, shade, 1.0 - age / 14.0);
        double angle = i * M_PI / 6;
        cairo_move_to(cr, std::cos(angle) * radius * 0.45, std::sin(angle) * radius * 0.45);
        cairo_line_to(cr, std::cos(angle) * radius * 0.9, std::sin(angle) * radius * 0.9);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void paintProgress(ViewRenderer& r, const UIProgressView& view) {
    CGRect box = boundsOf(view);
    // The bar is at most 3 points high and centred in the view, however tall the view is.
    double h = std::min(box.size.height, 3.0);
    CGRect track{{0, (box.size.height - h) / 2}, {box.size.width, h}};
    r.fillRounded(track, h / 2, UIColor(0.72, 0.72, 0.72, 1));
    // Clamping keeps the filled part within the track: 0.25 of a 200 point bar fills 50, and a
    // progress above 1 fills just the 200.
    double done = std::clamp(view.progress(), 0.0, 1.0) * box.size.width;
    r.fillRounded({track.origin, {done, h}}, h / 2,
                  view.progressTintColor() ? *view.progressTintColor() : kTint);
}

void paintRoundProgress(ViewRenderer& r, const RoundProgressView& view) {
    cairo_t* cr = r.context();
    CGRect box = boundsOf(view);
    // The 2 points taken off leave room for half of the 4 point ring, whose stroke spreads to both
    // sides of the radius; otherwise it would stick out of the view.
    double radius = std::min(box.size.width, box.size.height) / 2 - 2;
    UIColor tint = view.progressTintColor() ? *view.progressTintColor() : kWhite;
    UIColor track =
        view.backgroundTintColor() ? *view.backgroundTintColor() : UIColor(1, 1, 1, 0.1);
    // Angles start at twelve o'clock, which is -90 degrees, and grow clockwise as y points down:
    // progress 0.25 ends at 0, three o'clock, and 1 closes the circle.
    double end = -M_PI / 2 + std::clamp(view.progress(), 0.0, 1.0) * 2 * M_PI;
    cairo_save(cr);
    cairo_set_line_width(cr, view.isAnnular() ? 4 : 2);
    cairo_set_source_rgba(cr, track.red(), track.green(), track.blue(), track.alpha());
    cairo_arc(cr, box.midX(), box.midY(), radius, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, tint.red(), tint.green(), tint.blue(), tint.alpha());
    if (view.isAnnular()) {
        cairo_arc(cr, box.midX(), box.midY(), radius, -M_PI / 2, end);
        cairo_stroke(cr);
    } else {
        // Starting the path at the centre makes cairo join it to the arc, so the fill is a pie
        // slice. Its radius is 2 less than the ring's, which leaves a narrow gap between them.
        cairo_move_to(cr, box.midX(), box.midY());
        cairo_arc(cr, box.midX(), box.midY(), radius - 2, -M_PI / 2, end);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void paintPageControl(ViewRenderer& r, const UIPageControl& control) {
    int pages = control.numberOfPages();
    if (pages <= 0 || (pages == 1 && control.hidesForSinglePage())) return;
    CGRect box = boundsOf(control);
    const double dot = 7, gap = 9;
    // Centres the row of dots: 5 pages take 5 * 7 + 4 * 9 = 71 points, so in a control 200 wide
    // the first dot starts at 64.5 and the next at 80.5.
    double x = (box.size.width - pages * dot - (pages - 1) * gap) / 2;
    for (int i = 0; i < pages; ++i) {
        bool current = i == control.currentPage();
        const auto& tint =
            current ? control.currentPageIndicatorTintColor() : control.pageIndicatorTintColor();
        UIColor color = tint ? *tint : current ? kWhite : UIColor(1, 1, 1, 0.35);
        r.fillRounded({{x + i * (dot + gap), (box.size.height - dot) / 2}, {dot, dot}}, dot / 2,
                      color);
    }
}

void paintNavigationBar(ViewRenderer& r, const UINavigationBar& bar) {
    CGRect box = boundsOf(bar);
    if (auto image = bar.backgroundImage()) {
        r.drawImage(*image, box);
        return;
    }
    // A visible background colour stands in for the plain bar, which would cover it; the hairline
    // is left out then too.
    if (bar.backgroundColor() && bar.backgroundColor()->alpha() > 0) return;
    // The plain bar: its tint, else a light grey, with a hairline below.
    r.fillRounded(box, 0, bar.tintColor() ? *bar.tintColor() : UIColor(0.97, 0.97, 0.97, 1));
    r.fillRounded({{0, box.maxY() - 0.5}, {box.size.width, 0.5}}, 0, UIColor(0.7, 0.7, 0.7, 1));
}

void paintWebView(ViewRenderer& r, const UIWebView& view) {
    // The page is scrolled by the scroll view's offset; without a scroll view it is drawn from its
    // top left corner.
    CGPoint offset = view.scrollView() ? view.scrollView()->contentOffset() : CGPoint{};
    HtmlPainter::draw(r.context(), view.html(), view.bounds().size.width, offset,
                      view.bounds().size, view.images());
}

// A cell's highlight, its disclosure arrow and the table's line below it.
void paintCell(ViewRenderer& r, const UITableViewCell& cell) {
    CGRect box = boundsOf(cell);
    bool marked = cell.isSelected() || cell.isHighlighted();
    // A cell with its own selected background view gets no fill here, nor does one whose selection
    // style is None. Any style other than Gray gives the blue.
    if (marked && cell.selectionStyle() != UITableViewCellSelectionStyle::None &&
        !cell.selectedBackgroundView())
        r.fillRounded(box, 0,
                      cell.selectionStyle() == UITableViewCellSelectionStyle::Gray
                          ? UIColor(0.85, 0.85, 0.85, 1)
                          : UIColor(0.2, 0.5, 0.95, 1));
    if (cell.accessoryType() == UITableViewCellAccessoryType::DisclosureIndicator &&
        !cell.accessoryView()) {
        cairo_t* cr = r.context();
        double x = box.maxX() - 18, y = box.midY();
        cairo_set_source_rgba(cr, 0.6, 0.6, 0.6, 1);
        cairo_set_line_width(cr, 2);
        // The arrow is an open stroke of two lines: in a cell of 320 by 44 it runs from (302, 17)
        // to the tip at (307, 22) and back to (302, 27). An accessory view of the cell's own
        // replaces it.
        cairo_move_to(cr, x, y - 5);
        cairo_line_to(cr, x + 5, y);
        cairo_line_to(cr, x, y + 5);
        cairo_stroke(cr);
    }
    // The separator's style and colour belong to the table, which is looked for as the direct
    // superview; a cell placed anywhere else gets no line.
    auto* table = dynamic_cast<const UITableView*>(cell.superview());
    if (!table || table->separatorStyle() == UITableViewCellSeparatorStyle::None) return;
    r.fillRounded({{15, box.maxY() - 0.5}, {box.size.width - 15, 0.5}}, 0,
                  table->separatorColor() ? *table->separatorColor() : UIColor(0.8, 0.8, 0.8, 1));
}

// The bubble in its base colour and the arrow, which stands out of the side it points from;
// the arrow's offset runs along that side.
void paintPopover(ViewRenderer& r, const PopoverView& bubble) {
    CGRect box = boundsOf(bubble);
    // The arrow is as high as this and twice as wide at its base, since the base corners lie h to
    // either side of the offset.
    const double h = PopoverView::arrowHeight;
    unsigned direction = bubble.arrowDirection();
    CGRect body = box;
    CGPoint tip, left, right;
    double at = bubble.arrowOffset();
    switch (direction) {
        case PopoverArrowDirection::Up:
            // The body gives up a strip of h on the arrow's side, so bubble and arrow together
            // fill the bounds. For Up with an offset of 50, the tip is at (50, 0) and the base
            // runs from 50 - h to 50 + h along the body's top edge.
            body = {{0, h}, {box.size.width, box.size.height - h}};
            tip = {at, 0}, left = {at - h, h}, right = {at + h, h};
            break;
        case PopoverArrowDirection::Down:
            body = {{0, 0}, {box.size.width, box.size.height - h}};
            tip = {at, box.size.height}, left = {at - h, body.maxY()},
            right = {at + h, body.maxY()};
            break;
        case PopoverArrowDirection::Left:
            body = {{h, 0}, {box.size.width - h, box.size.height}};
            tip = {0, at}, left = {h, at - h}, right = {h, at + h};
            break;
        case PopoverArrowDirection::Right:
            body = {{0, 0}, {box.size.width - h, box.size.height}};
            tip = {box.size.width, at}, left = {body.maxX(), at - h}, right = {body.maxX(), at + h};
            break;
        default:
            break;
    }
    UIColor base = bubble.baseColor() ? *bubble.baseColor() : kBlack;
    r.fillRounded(body, 6, base);
    // With an unknown direction the body has kept the whole box and there are no arrow points to
    // join.
    if (direction == PopoverArrowDirection::Unknown) return;
    cairo_t* cr = r.context();
    cairo_move_to(cr, tip.x, tip.y);
    cairo_line_to(cr, left.x, left.y);
    cairo_line_to(cr, right.x, right.y);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, base.red(), base.green(), base.blue(), base.alpha());
    cairo_fill(cr);
}

// Wraps a painter for one view class as a function that takes any view. It answers false, having
// drawn nothing, when the view is of another class, so that the next painter can be tried;
// subclasses of V count as V.
template <class V>
std::function<bool(ViewRenderer&, const UIView&)> painter(void (*paint)(ViewRenderer&, const V&)) {
    return [paint](ViewRenderer& r, const UIView& view) {
        auto* typed = dynamic_cast<const V*>(&view);
        if (!typed) return false;
        paint(r, *typed);
        return true;
    };
}

// The table is built at the first call and kept. Order matters because the first match wins: a
// class derived from another one listed here has to stand before it, or the base class's painter
// would take its views.
const std::vector<std::function<bool(ViewRenderer&, const UIView&)>>& painters() {
    static const std::vector<std::function<bool(ViewRenderer&, const UIView&)>> table = {
        painter<UIButton>(paintButton),           painter<UILabel>(paintLabel),
        painter<UIImageView>(paintImageView),     painter<UITextField>(paintTextField),
        painter<UITextView>(paintTextView),       painter<UIActivityIndicatorView>(paintSpinner),
        painter<UIProgressView>(paintProgress),   painter<RoundProgressView>(paintRoundProgress),
        painter<UIPageControl>(paintPageControl), painter<UINavigationBar>(paintNavigationBar),
        painter<UIWebView>(paintWebView),         painter<UITableViewCell>(paintCell),
        painter<PopoverView>(paintPopover),
    };
    return table;
}

// Any other view draws what its drawRect records; the background it records is already drawn,
// with the layer's corners.
void replayDrawRect(ViewRenderer& r, const UIView& view) {
    DrawingContext context;
    // The earlier context is put back as soon as drawRect returns. The recording one lives on this
    // function's stack, so it must not stay current after that, and an outer recording can go on
    // where it was.
    DrawingContext* previous = DrawingContext::current();
    DrawingContext::setCurrent(&context);
    const_cast<UIView&>(view).drawRect(view.bounds());
    DrawingContext::setCurrent(previous);
    // Points at the latest shadow operation, which applies to the texts that follow until another
    // replaces it; one with a clear colour turns the shadow off. The pointer is used within this
    // loop, while the operations still exist.
    const DrawingContext::Operation* shadow = nullptr;
    for (const auto& op : context.operations()) {
        switch (op.kind) {
            case DrawingContext::Operation::Kind::FillRect:
                // A fill counts as the background when it covers exactly the bounds in exactly the
                // background colour. Drawing it again with square corners would cover the layer's
                // rounded ones.
                if (view.backgroundColor() && op.rect == view.bounds() &&
                    op.color == *view.backgroundColor())
                    break;
                r.fillRounded(op.rect, 0, op.color);
                break;
            case DrawingContext::Operation::Kind::Text:
                if (!op.font) break;
                // The shadow set before: the text once more under it, moved by the offset.
                if (shadow && shadow->color.alpha() > 0)
                    r.drawText(op.text, *op.font, shadow->color,
                               CGRectMake(op.rect.origin.x + shadow->shadowOffset.width,
                                          op.rect.origin.y + shadow->shadowOffset.height,
                                          op.rect.size.width, op.rect.size.height),
                               alignmentOf(op.alignment), 0,
                               static_cast<int>(NSLineBreakMode::WordWrapping), op.moving);
                r.drawText(op.text, *op.font, op.color, op.rect, alignmentOf(op.alignment), 0,
                           static_cast<int>(NSLineBreakMode::WordWrapping), op.moving);
                break;
            case DrawingContext::Operation::Kind::Image:
                if (op.image) r.drawImage(*op.image, op.rect);
                break;
            case DrawingContext::Operation::Kind::Shadow:
                shadow = &op;
                break;
        }
    }
}

}  // namespace

// Gives 0.4 for a disabled button that has no look of its own for that state, and 1 for all other
// views. paint() does not apply this itself, so whoever calls it has to dim the drawing.
double ViewPainters::stateAlpha(const UIView& view) {
    auto* button = dynamic_cast<const UIButton*>(&view);
    if (!button || button->isEnabled() || button->hasOwnLook(UIControlState::Disabled)) return 1;
    return kDisabledAlpha;
}

void ViewPainters::paint(ViewRenderer& renderer, const UIView& view) {
    for (const auto& p : painters()) {
        // A view taken by a painter never reaches the replay below, so drawRect isn't run for it,
        // even if its subclass defines one.
        if (p(renderer, view)) return;
    }
    replayDrawRect(renderer, view);
}
