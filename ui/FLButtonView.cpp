/*
 * Maps the image hooks of FLRemoteView to the button's normal-state image, so the base class
 * shows, reads back and clears that one.
 */
#include "ui/FLButtonView.h"

FLButtonView::FLButtonView(const CGRect& frame) : FLRemoteView<UIButton>(frame) {}

void FLButtonView::showImage(const std::shared_ptr<UIImage>& image) {
    setImage(image, UIControlState::Normal);
}

std::shared_ptr<UIImage> FLButtonView::shownImage() const {
    return imageForState(UIControlState::Normal);
}

void FLButtonView::clearImage() {
    setImage(nullptr, UIControlState::Normal);
}
