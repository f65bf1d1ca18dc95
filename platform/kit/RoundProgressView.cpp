/*
 * Builds a 37 by 37 indicator that takes no touches, and asks for a redraw when the clamped
 * progress changes: 1.2 after 1.0 is no change.
 */
#include "platform/kit/RoundProgressView.h"

#include <algorithm>

RoundProgressView::RoundProgressView(bool annular)
    : UIView(CGRectMake(0, 0, 37, 37)),
      annular_(annular),
      tint_(UIColor::whiteColor()),
      track_(UIColor::colorWithWhite(1.0, 0.1)) {
    setBackgroundColor(UIColor::clearColor());
    setUserInteractionEnabled(false);
}

void RoundProgressView::setProgress(double progress) {
    double clamped = std::clamp(progress, 0.0, 1.0);
    if (clamped == progress_) return;
    progress_ = clamped;
    setNeedsDisplay();
}
