#pragma once

#include <memory>

class UIScrollView;
class UIView;

// The optional parts of a scroll view's delegate; a delegate implements the ones it needs.
namespace UIScrollViewDelegate {
// Every change of the content offset, from code, an animation or a drag.
struct DidScroll {
    virtual ~DidScroll() = default;
    virtual void scrollViewDidScroll(const std::shared_ptr<UIScrollView>& scrollView) = 0;
};
struct WillBeginDragging {
    virtual ~WillBeginDragging() = default;
    virtual void scrollViewWillBeginDragging(const std::shared_ptr<UIScrollView>& scrollView) = 0;
};
// decelerate: the offset still moves after the finger left (snapping to a page, springing
// back from beyond the edge).
struct DidEndDragging {
    virtual ~DidEndDragging() = default;
    virtual void scrollViewDidEndDragging(const std::shared_ptr<UIScrollView>& scrollView,
                                          bool decelerate) = 0;
};
struct DidEndDecelerating {
    virtual ~DidEndDecelerating() = default;
    virtual void scrollViewDidEndDecelerating(const std::shared_ptr<UIScrollView>& scrollView) = 0;
};
struct ViewForZooming {
    virtual ~ViewForZooming() = default;
    virtual std::shared_ptr<UIView> viewForZoomingInScrollView(
        const std::shared_ptr<UIScrollView>& scrollView) = 0;
};
struct DidZoom {
    virtual ~DidZoom() = default;
    virtual void scrollViewDidZoom(const std::shared_ptr<UIScrollView>& scrollView) = 0;
};
}  // namespace UIScrollViewDelegate
