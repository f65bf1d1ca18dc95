#pragma once

#include <memory>

#include "platform/uikit/UIScrollViewDelegate.h"
#include "platform/uikit/UIView.h"

class NSObject;

// A view whose bounds' origin is the content offset. Every change of the offset tells the
// delegate scrollViewDidScroll. A drag moves the content with the finger: 1:1, clamped to the
// content unless the view bounces; on release a paging view snaps to the nearest whole page
// and a view beyond its edge springs back, both on the next turn of the run loop, followed by
// did-end-decelerating (after every drag of a paging view, as after a flick). Animated changes set
// the end value at once. Indicators, bouncing and the like are recorded for drawing.
class UIScrollView : public UIView {
  public:
    UIScrollView();
    explicit UIScrollView(const CGRect& frame);

    std::shared_ptr<NSObject> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<NSObject>& delegate) { delegate_ = delegate; }

    CGSize contentSize() const { return contentSize_; }
    void setContentSize(CGSize size) { setShown(contentSize_, size); }
    CGPoint contentOffset() const { return bounds().origin; }
    void setContentOffset(CGPoint offset);
    void setContentOffset(CGPoint offset, bool animated);
    UIEdgeInsets contentInset() const { return inset_; }
    // Content left beyond the new edges (a refresh header let go) comes back within them,
    // unless a drag or a snap is under way.
    void setContentInset(UIEdgeInsets inset);
    // Scrolls as little as needed to show the rectangle of the content, within the content.
    void scrollRectToVisible(const CGRect& rect, bool animated);
    // The offsets the content allows, insets included.
    CGPoint minimumContentOffset() const;
    CGPoint maximumContentOffset() const;

    bool isPagingEnabled() const { return paging_; }
    void setPagingEnabled(bool paging) { paging_ = paging; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool bounce) { alwaysBounceVertical_ = bounce; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool bounce) { alwaysBounceHorizontal_ = bounce; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
    void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontal_ = shows; }
    bool showsVerticalScrollIndicator() const { return showsVertical_; }
    void setShowsVerticalScrollIndicator(bool shows) { showsVertical_ = shows; }
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool scrolls) { scrollsToTop_ = scrolls; }
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return settlePending_; }

    // Zooming: the delegate's view for zooming is scaled about its origin and becomes the
    // content size. The scale stays within the minimum and the maximum.
    double minimumZoomScale() const { return minimumZoom_; }
    void setMinimumZoomScale(double scale) { minimumZoom_ = scale; }
    double maximumZoomScale() const { return maximumZoom_; }
    void setMaximumZoomScale(double scale) { maximumZoom_ = scale; }
    double zoomScale() const { return zoom_; }
    void setZoomScale(double scale);
    void setZoomScale(double scale, bool animated);

    // A drag by the finger's translation: the content follows it as it moves. Beginning is
    // false (and nothing told) when the view cannot scroll along the drag, so that an
    // enclosing scroll view may take it.
    bool beginDrag(CGPoint translation) override;
    void moveDrag(CGPoint translation) override;
    void endDrag() override;
    // A drag that brings the offset to the given one (beyond the edges only when bouncing).
    bool dragToOffset(CGPoint offset);

    void setBounds(const CGRect& bounds) override;

  protected:
    // After every change of the offset, before the delegate hears of it.
    virtual void contentOffsetChanged() {}

  private:
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    CGPoint clamped(CGPoint offset) const;
    CGPoint restingOffset() const;
    void settle(unsigned generation);
    template <class D>
    D* delegateAs() const {
        return dynamic_cast<D*>(delegate_.lock().get());
    }
    std::shared_ptr<UIScrollView> me() { return self<UIScrollView>(); }

    std::weak_ptr<NSObject> delegate_;
    CGSize contentSize_;
    UIEdgeInsets inset_;
    bool paging_ = false;
    bool scrollEnabled_ = true;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool showsHorizontal_ = true;
    bool showsVertical_ = true;
    bool scrollsToTop_ = true;
    bool dragging_ = false;
    bool settlePending_ = false;
    // The drag under way: the axes it moves along and the offset it began at.
    bool dragsHorizontally_ = false;
    bool dragsVertically_ = false;
    CGPoint dragStart_;
    unsigned settleGeneration_ = 0;
    double minimumZoom_ = 1;
    double maximumZoom_ = 1;
    double zoom_ = 1;
};
