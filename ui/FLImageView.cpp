/*
 * Maps the image hooks of FLRemoteView to the view's own image, which is stretched to fill the
 * frame.
 */
#include "ui/FLImageView.h"

FLImageView::FLImageView(const CGRect& frame) : FLRemoteView<UIImageView>(frame) {
    setContentMode(UIViewContentMode::ScaleToFill);
}

void FLImageView::showImage(const std::shared_ptr<UIImage>& image) {
    setImage(image);
}

std::shared_ptr<UIImage> FLImageView::shownImage() const {
    return image();
}

void FLImageView::clearImage() {
    setImage(nullptr);
}
