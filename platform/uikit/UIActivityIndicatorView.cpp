/*
 * Keeps the spinner's hidden flag in step with whether it is animating.
 */
#include "platform/uikit/UIActivityIndicatorView.h"

UIActivityIndicatorView::UIActivityIndicatorView(UIActivityIndicatorViewStyle style)
    : UIView(style == UIActivityIndicatorViewStyle::WhiteLarge ? CGRectMake(0, 0, 37, 37)
                                                               : CGRectMake(0, 0, 20, 20)),
      style_(style) {
    // Matches the initial flags: not animating, and hidden when stopped.
    setHidden(true);
    setUserInteractionEnabled(false);
}

UIActivityIndicatorView::UIActivityIndicatorView(const CGRect& frame)
    : UIView(frame), style_(UIActivityIndicatorViewStyle::White) {
    setHidden(true);
    setUserInteractionEnabled(false);
}

void UIActivityIndicatorView::setHidesWhenStopped(bool hides) {
    setShown(hidesWhenStopped_, hides);
    // A stopped spinner shows or hides at once; for a running one the new setting waits until
    // stopAnimating.
    if (!animating_) setHidden(hides);
}

void UIActivityIndicatorView::startAnimating() {
    setShown(animating_, true);
    setHidden(false);
}

void UIActivityIndicatorView::stopAnimating() {
    setShown(animating_, false);
    // With hidesWhenStopped off, the spinner stays visible after stopping.
    if (hidesWhenStopped_) setHidden(true);
}
