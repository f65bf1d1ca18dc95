#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/kit/PopVCdelegate.h"
#include "platform/kit/PopoverBackdrop.h"
#include "platform/kit/PopoverView.h"
#include "platform/uikit/NSObject.h"
#include "platform/uikit/UIViewController.h"

// A popover: a view, or a screen's view, shown in a bubble whose arrow points at a rectangle
// of a view, over the whole window. Under the bubble a clear backdrop covers the window; a
// touch on it (outside the popover) tells the delegate the popover's category and dismisses
// the popover, and reaches nothing behind. A dismissal by the owner tells nothing.
//
// A shown popover stays alive until it is dismissed, whoever else holds it. Main thread only.
class PopoverController : public NSObject {
  public:
    explicit PopoverController(std::shared_ptr<UIView> contentView);
    // The screen's view is the content; the screen gets its appearance calls.
    explicit PopoverController(std::shared_ptr<UIViewController> contentViewController);
    ~PopoverController() override;

    // How long the fades of present and dismiss take, and the least room left to the
    // window's edges.
    static constexpr double animationDuration = 0.2;
    static constexpr double edgeMargin = 10;

    const std::shared_ptr<UIView>& contentView() const { return content_; }
    const std::shared_ptr<UIViewController>& contentViewController() const { return screen_; }
    // The content's size in the bubble; by default the content view's size when presented.
    CGSize popoverContentSize() const;
    void setPopoverContentSize(CGSize size) { contentSize_ = size; }

    // The look, stored for drawing.
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);
    const std::shared_ptr<UIColor>& baseColor() const { return bubble_->baseColor(); }
    void setBaseColor(std::shared_ptr<UIColor> color) { bubble_->setBaseColor(std::move(color)); }
    bool gradient() const { return bubble_->gradient(); }
    void setGradient(bool gradient) { bubble_->setGradient(gradient); }

    int category() const { return category_; }
    void setCategory(int category) { category_ = category; }
    // Told through PopVCdelegate when a touch outside dismissed the popover; held weakly.
    std::shared_ptr<NSObject> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<NSObject>& delegate) { delegate_ = delegate; }

    // Shows the popover at the rectangle, given in the view's coordinates, in the view's
    // window (the root of its tree when it is in none). The arrow takes the first of the
    // permitted directions (PopoverArrowDirection, in the order up, down, left, right) for
    // which the bubble fits; when none fits, the first permitted, kept inside the window.
    // Presenting a shown popover moves it. A view that is missing or has no size shows nothing.
    void presentPopoverFromRect(const CGRect& rect, const std::shared_ptr<UIView>& view,
                                unsigned arrowDirections, bool animated);
    void dismissPopoverAnimated(bool animated);
    bool isPopoverVisible() const { return visible_; }
    // The direction the arrow took (PopoverArrowDirection::Unknown before any present).
    unsigned popoverArrowDirection() const { return bubble_->arrowDirection(); }

    const std::shared_ptr<PopoverView>& popoverView() const { return bubble_; }
    const std::shared_ptr<PopoverBackdrop>& backdrop() const { return backdrop_; }
    // A point of the window outside the bubble where a touch reaches the backdrop (the
    // window's corner farthest from the bubble), for the automation; none while not shown.
    std::optional<CGPoint> outsidePoint() const;

    // The popovers that are up, in the order they were shown.
    static std::vector<std::shared_ptr<PopoverController>> visiblePopovers();
    // Takes every popover away without telling delegates, for fresh launches and tests.
    static void dismissAllSilently();

  private:
    void outsideTouch();
    void place(const CGRect& anchor, const CGRect& area, unsigned directions);
    void finishDismiss(std::uint64_t generation);
    void detachViews();

    std::shared_ptr<UIView> content_;
    std::shared_ptr<UIViewController> screen_;
    std::optional<CGSize> contentSize_;
    double cornerRadius_ = 8;
    int category_ = 0;
    std::weak_ptr<NSObject> delegate_;
    std::shared_ptr<PopoverView> bubble_;
    std::shared_ptr<PopoverBackdrop> backdrop_;
    bool visible_ = false;
    std::uint64_t generation_ = 0;
};
