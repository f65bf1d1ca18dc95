#pragma once

#include "platform/uikit/UIControl.h"

// Dots for the pages of a paging view. A tap moves one page towards the tapped side and sends
// ValueChanged; setting the page from code sends nothing.
class UIPageControl : public UIControl {
  public:
    using UIControl::UIControl;

    int numberOfPages() const { return pages_; }
    void setNumberOfPages(int pages);
    int currentPage() const { return page_; }
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return hidesForSingle_; }
    void setHidesForSinglePage(bool hides) { setShown(hidesForSingle_, hides); }
    // The dots' colours; none draws white dots, the current one solid.
    const std::shared_ptr<UIColor>& currentPageIndicatorTintColor() const { return currentTint_; }
    void setCurrentPageIndicatorTintColor(std::shared_ptr<UIColor> color) {
        setShown(currentTint_, std::move(color));
    }
    const std::shared_ptr<UIColor>& pageIndicatorTintColor() const { return tint_; }
    void setPageIndicatorTintColor(std::shared_ptr<UIColor> color) {
        setShown(tint_, std::move(color));
    }

    bool receiveTap(CGPoint point) override;

  private:
    int pages_ = 0;
    int page_ = 0;
    bool hidesForSingle_ = false;
    std::shared_ptr<UIColor> currentTint_;
    std::shared_ptr<UIColor> tint_;
};
