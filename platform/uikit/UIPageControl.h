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
    void setHidesForSinglePage(bool hides) { hidesForSingle_ = hides; }

    bool receiveTap(CGPoint point) override;

  private:
    int pages_ = 0;
    int page_ = 0;
    bool hidesForSingle_ = false;
};
