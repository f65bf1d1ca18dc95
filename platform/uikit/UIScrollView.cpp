/*
 * Scrolls by moving the origin of the view's bounds, which serves as the content offset; setBounds
 * reports each move to the delegate. A drag runs beginDrag, moveDrag and endDrag, and the last may
 * post settle, which moves to the resting offset: a whole page or the nearest offset inside the
 * limits. A new drag or an offset set from code raises settleGeneration_, so a settle posted
 * earlier finds a different number and does nothing.
 */
#include "platform/uikit/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/uikit/NSObject.h"

UIScrollView::UIScrollView() {
    setClipsToBounds(true);
}

UIScrollView::UIScrollView(const CGRect& frame) : UIView(frame) {
    setClipsToBounds(true);
}

void UIScrollView::setBounds(const CGRect& bounds) {
    CGPoint old = this->bounds().origin;
    UIView::setBounds(bounds);
    // A change of size alone reports no scrolling.
    if (bounds.origin == old) return;
    contentOffsetChanged();
    if (auto* d = delegateAs<UIScrollViewDelegate::DidScroll>()) d->scrollViewDidScroll(me());
}

void UIScrollView::setContentOffset(CGPoint offset) {
    // An offset from code stops a pending snap or spring-back.
    ++settleGeneration_;
    settlePending_ = false;
    setBounds({offset, bounds().size});
}

void UIScrollView::setContentOffset(CGPoint offset, bool) {
    setContentOffset(offset);
}

void UIScrollView::setContentInset(UIEdgeInsets inset) {
    inset_ = inset;
    // During a drag or with a settle pending the offset stays put, so new insets do not make the
    // content jump; settle works from the insets in force when it runs.
    if (dragging_ || settlePending_) return;
    CGPoint offset = contentOffset(), inside = clamped(offset);
    if (inside != offset) setBounds({inside, bounds().size});
}

CGPoint UIScrollView::minimumContentOffset() const {
    return {-inset_.left, -inset_.top};
}

CGPoint UIScrollView::maximumContentOffset() const {
    CGSize size = bounds().size;
    // Content 1000 high in a view 480 high with a bottom inset of 20 gives 1000 + 20 - 480 = 540.
    // For content shorter than the view the result is raised to the minimum, which also keeps the
    // range valid for std::clamp.
    CGPoint low = minimumContentOffset();
    return {std::max(contentSize_.width + inset_.right - size.width, low.x),
            std::max(contentSize_.height + inset_.bottom - size.height, low.y)};
}

CGPoint UIScrollView::clamped(CGPoint offset) const {
    CGPoint low = minimumContentOffset(), high = maximumContentOffset();
    return {std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y)};
}

namespace {

// The offset of the visible range [offset, offset + length) moved as little as needed to show
// [start, start + span); a span longer than the view shows its start.
double revealOffset(double offset, double length, double start, double span) {
    // For a visible range of 0 to 480, a span of 44 at 500 gives 500 + 44 - 480 = 64.
    if (start < offset || span > length) return start;
    if (start + span > offset + length) return start + span - length;
    return offset;
}

// The nearest whole page of the offset, within the pages the content has.
double pageOffset(double offset, double page, double content) {
    if (page <= 0) return offset;
    // The small subtraction keeps a quotient a hair above a whole number from adding a page. With
    // pages of 320 and content of 960 the last page is 2, so an offset of 500 rounds to page 2, at
    // 640.
    double last = std::max(std::ceil(content / page - 1e-9) - 1, 0.0);
    return std::clamp(std::round(offset / page), 0.0, last) * page;
}

}  // namespace

void UIScrollView::scrollRectToVisible(const CGRect& rect, bool animated) {
    CGPoint offset = contentOffset();
    CGSize size = bounds().size;
    CGPoint target{revealOffset(offset.x, size.width, rect.minX(), rect.size.width),
                   revealOffset(offset.y, size.height, rect.minY(), rect.size.height)};
    target = clamped(target);
    if (target != offset) setContentOffset(target, animated);
}

bool UIScrollView::canScrollHorizontally() const {
    return contentSize_.width + inset_.left + inset_.right > bounds().size.width ||
           alwaysBounceHorizontal_;
}

bool UIScrollView::canScrollVertically() const {
    return contentSize_.height + inset_.top + inset_.bottom > bounds().size.height ||
           alwaysBounceVertical_;
}

CGPoint UIScrollView::restingOffset() const {
    CGPoint offset = contentOffset();
    if (paging_) {
        CGSize size = bounds().size;
        offset = {pageOffset(offset.x, size.width, contentSize_.width),
                  pageOffset(offset.y, size.height, contentSize_.height)};
    }
    return clamped(offset);
}

bool UIScrollView::beginDrag(CGPoint translation) {
    if (!scrollEnabled_) return false;
    // The axes are fixed here for the whole drag, from the first translation and what can scroll.
    bool horizontal = translation.x != 0 && canScrollHorizontally();
    bool vertical = translation.y != 0 && canScrollVertically();
    if (!horizontal && !vertical) return false;
    auto keep = me();  // the delegate may let go of the view
    ++settleGeneration_;
    settlePending_ = false;
    dragging_ = true;
    dragsHorizontally_ = horizontal;
    dragsVertically_ = vertical;
    dragStart_ = contentOffset();
    if (auto* d = delegateAs<UIScrollViewDelegate::WillBeginDragging>())
        d->scrollViewWillBeginDragging(keep);
    return true;
}

void UIScrollView::moveDrag(CGPoint translation) {
    if (!dragging_) return;
    CGPoint target = contentOffset();
    // The translation counts from the start of the drag, not from the last move: start 100 and
    // translation -30 give 130.
    if (dragsHorizontally_) target.x = dragStart_.x - translation.x;
    if (dragsVertically_) target.y = dragStart_.y - translation.y;
    // With bouncing on, the target may pass the limits, and the settle after endDrag brings it
    // back.
    if (!bounces_) target = clamped(target);
    if (target != contentOffset()) setBounds({target, bounds().size});
}

void UIScrollView::endDrag() {
    if (!dragging_) return;
    auto keep = me();
    // A paging view is let go with a flick: it always settles on a page and says so.
    bool decelerate = paging_ || restingOffset() != contentOffset();
    // dragging_ is still true during this call, so insets set by the delegate do not move the
    // offset at once.
    if (auto* d = delegateAs<UIScrollViewDelegate::DidEndDragging>())
        d->scrollViewDidEndDragging(keep, decelerate);
    dragging_ = false;
    if (!decelerate) return;
    settlePending_ = true;
    unsigned generation = ++settleGeneration_;
    std::weak_ptr<UIScrollView> weak = keep;
    RunLoop::main().post([weak, generation] {
        if (auto view = weak.lock()) view->settle(generation);
    });
}

void UIScrollView::settle(unsigned generation) {
    if (generation != settleGeneration_ || !settlePending_) return;
    settlePending_ = false;
    // Worked out now: the delegate may have changed the insets on release.
    CGPoint rest = restingOffset();
    if (rest != contentOffset()) setBounds({rest, bounds().size});
    if (auto* d = delegateAs<UIScrollViewDelegate::DidEndDecelerating>())
        d->scrollViewDidEndDecelerating(me());
}

bool UIScrollView::dragToOffset(CGPoint offset) {
    CGPoint now = contentOffset();
    // The translation runs against the offset, as in moveDrag: going from 100 to 250 is a
    // translation of -150.
    return receiveDrag({now.x - offset.x, now.y - offset.y});
}

void UIScrollView::setZoomScale(double scale) {
    double low = std::min(minimumZoom_, maximumZoom_);
    scale = std::clamp(scale, low, std::max(minimumZoom_, maximumZoom_));
    if (scale <= 0 || scale == zoom_) return;
    auto* source = delegateAs<UIScrollViewDelegate::ViewForZooming>();
    if (!source) return;
    auto keep = me();
    auto view = source->viewForZoomingInScrollView(keep);
    if (!view) return;
    // The frame already carries the old zoom, so only the ratio is applied: from 2 to 3, a view
    // 640 wide grows by 1.5 to 960.
    double ratio = scale / zoom_;
    CGRect f = view->frame();
    f.size = {f.size.width * ratio, f.size.height * ratio};
    view->setFrame(f);
    contentSize_ = f.size;
    zoom_ = scale;
    if (auto* d = delegateAs<UIScrollViewDelegate::DidZoom>()) d->scrollViewDidZoom(keep);
}

void UIScrollView::setZoomScale(double scale, bool) {
    setZoomScale(scale);
}
