/*
 * Sets up a progress bar of fixed height and clamps its value: 1.4 becomes 1. A height in the
 * given frame is replaced by 9.
 */
#include "platform/uikit/UIProgressView.h"

#include <algorithm>

UIProgressView::UIProgressView(UIProgressViewStyle style)
    : UIView(CGRectMake(0, 0, 150, 9)), style_(style) {}

UIProgressView::UIProgressView(const CGRect& frame)
    : UIView(CGRectMake(frame.origin.x, frame.origin.y, frame.size.width, 9)),
      style_(UIProgressViewStyle::Default) {}

void UIProgressView::setProgress(double progress) {
    setShown(progress_, std::clamp(progress, 0.0, 1.0));
}

void UIProgressView::setProgress(double progress, bool) {
    setProgress(progress);
}
