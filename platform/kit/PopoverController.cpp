/*
 * Puts a bubble and a window-wide backdrop into the root of a view tree, on the first permitted
 * side of the anchor where the bubble fits, and fades them in and out. A touch on the backdrop
 * comes back through outsideTouch(), which tells the delegate and then takes the same dismissal
 * path as the owner's call. The list in shown() owns the popovers that are up. Presenting and
 * dismissing raise generation_, and the end of a fade compares it with the number it captured, so
 * a fade that was overtaken finishes nothing.
 */
#include "platform/kit/PopoverController.h"

#include <algorithm>
#include <cmath>

namespace {

std::vector<std::shared_ptr<PopoverController>>& shown() {
    static std::vector<std::shared_ptr<PopoverController>> popovers;
    return popovers;
}

// Within lo..hi; lo when the range is empty.
double keepWithin(double value, double lo, double hi) {
    // The lower bound is applied last and so wins: keepWithin(50, 10, -20) gives 10, which keeps
    // an oversized bubble at the left or top edge of the room.
    return std::max(lo, std::min(value, hi));
}

bool isVertical(unsigned direction) {
    return direction == PopoverArrowDirection::Up || direction == PopoverArrowDirection::Down;
}

bool contains(const CGRect& outer, const CGRect& inner) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() &&
           inner.minY() >= outer.minY() && inner.maxY() <= outer.maxY();
}

// The bubble's frame for an arrow direction: beside the anchor on the arrow's side, centred on
// it along that side and kept inside the room there.
CGRect frameFor(unsigned direction, CGSize size, const CGRect& anchor, const CGRect& room) {
    double x = keepWithin(anchor.midX() - size.width / 2, room.minX(), room.maxX() - size.width);
    double y = keepWithin(anchor.midY() - size.height / 2, room.minY(), room.maxY() - size.height);
    // Only the coordinate along the anchor's side was clamped. The other one sits flush against
    // the anchor and may leave the room, which is what place() tests for.
    switch (direction) {
        case PopoverArrowDirection::Up:
            return CGRectMake(x, anchor.maxY(), size.width, size.height);
        case PopoverArrowDirection::Down:
            return CGRectMake(x, anchor.minY() - size.height, size.width, size.height);
        case PopoverArrowDirection::Left:
            return CGRectMake(anchor.maxX(), y, size.width, size.height);
        default:
            return CGRectMake(anchor.minX() - size.width, y, size.width, size.height);
    }
}

}  // namespace

PopoverController::PopoverController(std::shared_ptr<UIView> contentView)
    : content_(std::move(contentView)), bubble_(std::make_shared<PopoverView>()) {
    setCornerRadius(cornerRadius_);
}

PopoverController::PopoverController(std::shared_ptr<UIViewController> contentViewController)
    : screen_(std::move(contentViewController)), bubble_(std::make_shared<PopoverView>()) {
    setCornerRadius(cornerRadius_);
}

PopoverController::~PopoverController() {
    // The backdrop is shared and may outlive the popover, so its report is dropped before the
    // views leave the tree.
    if (backdrop_) backdrop_->disconnect();
    detachViews();
}

CGSize PopoverController::popoverContentSize() const {
    // A size that was set wins over the content's own. Without one the bounds are read anew at
    // each call, and a popover built from a screen has no content until its first present.
    if (contentSize_) return *contentSize_;
    return content_ ? content_->bounds().size : CGSize{};
}

void PopoverController::setCornerRadius(double radius) {
    cornerRadius_ = radius;
    bubble_->layer().cornerRadius = radius;
}

void PopoverController::presentPopoverFromRect(const CGRect& rect,
                                               const std::shared_ptr<UIView>& view,
                                               unsigned arrowDirections, bool animated) {
    if (!view) return;
    UIView* root = view.get();
    while (root->superview()) root = root->superview();
    CGRect area = root->bounds();
    if (area.isEmpty()) return;
    if (screen_ && !content_) content_ = screen_->view();
    if (!backdrop_) {
        // The popover owns the backdrop and the backdrop owns this callback, so a strong pointer
        // here would close a cycle and neither would ever be freed.
        std::weak_ptr<PopoverController> weak = self<PopoverController>();
        backdrop_ = std::make_shared<PopoverBackdrop>(area, [weak] {
            if (auto popover = weak.lock()) popover->outsideTouch();
        });
    }

    // A present during a fade-out counts as appearing too, because the dismissal has already
    // cleared visible_. A present while visible only moves the bubble and stops after place().
    bool appearing = !visible_;
    std::uint64_t generation = ++generation_;
    visible_ = true;
    if (appearing) shown().push_back(self<PopoverController>());
    if (appearing && screen_) screen_->beginAppearanceTransition(true, animated);
    if (content_ && content_->superview() != bubble_.get()) bubble_->setContentView(content_);
    backdrop_->setFrame(area);
    // The backdrop goes in before the bubble, so that the bubble lies above it and gets its own
    // touches.
    root->addSubview(backdrop_);
    root->addSubview(bubble_);
    place(view->convertRectToView(rect, nullptr), area, arrowDirections);
    if (!appearing) return;

    if (!animated) {
        backdrop_->setAlpha(1);
        bubble_->setAlpha(1);
        if (screen_) screen_->endAppearanceTransition();
        return;
    }
    backdrop_->setAlpha(0);
    bubble_->setAlpha(0);
    // The animation block uses a bare this; the pointer held by the completion keeps the popover
    // alive until the fade has ended.
    auto keep = self<PopoverController>();
    UIView::animateWithDuration(
        animationDuration,
        [this] {
            backdrop_->setAlpha(1);
            bubble_->setAlpha(1);
        },
        [keep, generation](bool) {
            if (keep->generation_ == generation && keep->screen_)
                keep->screen_->endAppearanceTransition();
        });
}

// Tries the permitted directions in a fixed order and takes the first whose frame lies in the
// room. Content of 100 by 50 needs 108 by 70 with a vertical arrow. In a window 480 high the room
// ends at 470, so below an anchor spanning 430 to 450 the bubble would end at 520; above it, it
// spans 360 to 430 and Down is chosen, if the width fits as well.
void PopoverController::place(const CGRect& anchor, const CGRect& area, unsigned directions) {
    if ((directions & PopoverArrowDirection::Any) == 0) directions = PopoverArrowDirection::Any;
    CGSize content = popoverContentSize();
    CGRect room = CGRectMake(area.minX() + edgeMargin, area.minY() + edgeMargin,
                             area.size.width - 2 * edgeMargin, area.size.height - 2 * edgeMargin);
    const unsigned order[] = {PopoverArrowDirection::Up, PopoverArrowDirection::Down,
                              PopoverArrowDirection::Left, PopoverArrowDirection::Right};
    unsigned chosen = PopoverArrowDirection::Unknown;
    CGRect frame;
    for (unsigned direction : order) {
        if ((directions & direction) == 0) continue;
        double inset = 2 * PopoverView::contentInset;
        double arrow = PopoverView::arrowHeight;
        CGSize size = isVertical(direction)
                          ? CGSize{content.width + inset, content.height + inset + arrow}
                          : CGSize{content.width + inset + arrow, content.height + inset};
        CGRect candidate = frameFor(direction, size, anchor, room);
        if (chosen == PopoverArrowDirection::Unknown) {
            chosen = direction;
            // Nothing fits: the first permitted, pushed inside the window.
            frame = candidate;
            // Unlike in frameFor(), both coordinates are clamped here, so the bubble may cover
            // part of the anchor.
            frame.origin.x = keepWithin(frame.origin.x, room.minX(), room.maxX() - size.width);
            frame.origin.y = keepWithin(frame.origin.y, room.minY(), room.maxY() - size.height);
        }
        if (contains(room, candidate)) {
            chosen = direction;
            frame = candidate;
            break;
        }
    }
    // The arrow's distance runs from the bubble's left or top edge to the anchor's middle: with
    // the anchor's middle at 20 and the bubble pushed to 10, it is 10. The clamp keeps it on the
    // edge when the anchor lies beyond the bubble.
    double along = isVertical(chosen) ? anchor.midX() - frame.minX() : anchor.midY() - frame.minY();
    double length = isVertical(chosen) ? frame.size.width : frame.size.height;
    // arrange() keeps the bubble's old origin and sets only its size and content, so the frame
    // with the new origin has to follow it.
    bubble_->arrange(content, chosen, keepWithin(along, 0, length));
    bubble_->setFrame(frame);
}

void PopoverController::outsideTouch() {
    if (!visible_) return;
    auto keep = self<PopoverController>();
    auto delegate = delegate_.lock();
    // The cast gives null both for a delegate that has gone and for one without this interface. If
    // the delegate dismisses the popover itself, the call below finds visible_ cleared and
    // returns.
    if (auto* told = dynamic_cast<PopVCdelegate*>(delegate.get())) told->arrowdownmiss(category_);
    dismissPopoverAnimated(true);
}

void PopoverController::dismissPopoverAnimated(bool animated) {
    if (!visible_) return;
    // The list may hold the last reference, so this one must be taken before the erase.
    auto keep = self<PopoverController>();
    visible_ = false;
    std::uint64_t generation = ++generation_;
    std::erase(shown(), keep);
    if (screen_) screen_->beginAppearanceTransition(false, animated);
    if (!animated) {
        finishDismiss(generation);
        return;
    }
    UIView::animateWithDuration(
        animationDuration,
        [this] {
            // The backdrop exists here, since presenting creates it before it sets visible_.
            backdrop_->setAlpha(0);
            bubble_->setAlpha(0);
        },
        [keep, generation](bool) { keep->finishDismiss(generation); });
}

void PopoverController::finishDismiss(std::uint64_t generation) {
    // Presented again while fading out: it stays.
    if (generation != generation_) return;
    detachViews();
    if (screen_) screen_->endAppearanceTransition();
}

void PopoverController::detachViews() {
    if (backdrop_) backdrop_->removeFromSuperview();
    bubble_->removeFromSuperview();
}

// Tests the four corners, each one point inside the window. With the bubble near the top left of a
// 320 by 480 window, (319, 479) wins. Corners under the bubble are skipped, and there is no point
// if it covers all four.
std::optional<CGPoint> PopoverController::outsidePoint() const {
    UIView* root = backdrop_ ? backdrop_->superview() : nullptr;
    if (!visible_ || !root) return std::nullopt;
    CGRect area = backdrop_->frame();
    CGRect bubble = bubble_->frame();
    std::optional<CGPoint> best;
    double farthest = -1;
    for (double x : {area.minX() + 1, area.maxX() - 1}) {
        for (double y : {area.minY() + 1, area.maxY() - 1}) {
            double distance = std::hypot(x - bubble.midX(), y - bubble.midY());
            if (bubble.contains({x, y}) || distance <= farthest) continue;
            farthest = distance;
            best = CGPoint{x, y};
        }
    }
    return best;
}

std::vector<std::shared_ptr<PopoverController>> PopoverController::visiblePopovers() {
    return shown();
}

void PopoverController::dismissAllSilently() {
    // The list is moved out first, so it is already empty while the views are detached, and the
    // local copy keeps the popovers alive through the loop. The raised generation voids the
    // completions of fades still running.
    auto all = std::move(shown());
    shown().clear();
    for (auto& popover : all) {
        popover->visible_ = false;
        ++popover->generation_;
        popover->detachViews();
    }
}
