/*
 * Keeps the current page within the page count and turns taps into steps of one page.
 */
#include "platform/uikit/UIPageControl.h"

#include <algorithm>

void UIPageControl::setNumberOfPages(int pages) {
    setShown(pages_, std::max(0, pages));
    // Brings the current page back into range: from index 4 of 5 pages, a count of 3 gives index
    // 2.
    setCurrentPage(page_);
}

void UIPageControl::setCurrentPage(int page) {
    setShown(page_, std::clamp(page, 0, std::max(0, pages_ - 1)));
}

bool UIPageControl::receiveTap(CGPoint point) {
    if (UIView::receiveTap(point)) return true;
    if (!isEnabled()) return false;
    int before = page_;
    setCurrentPage(point.x < bounds().midX() ? page_ - 1 : page_ + 1);
    if (page_ != before) sendActionsForControlEvents(UIControlEvents::ValueChanged);
    return true;
}
