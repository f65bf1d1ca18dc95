/*
 * Sizes an image view by its image and draws the highlighted image instead while highlighted, if
 * one is set.
 */
#include "platform/uikit/UIImageView.h"

#include "platform/uikit/DrawingContext.h"

UIImageView::UIImageView(const CGRect& frame) : UIView(frame) {
    setUserInteractionEnabled(false);
}

// The base is initialised before the member, so the size is read before the image is moved away.
UIImageView::UIImageView(std::shared_ptr<UIImage> image)
    : UIView(CGRect{{0, 0}, image ? image->size() : CGSize{}}), image_(std::move(image)) {
    setUserInteractionEnabled(false);
}

CGSize UIImageView::sizeThatFits(CGSize size) const {
    return image_ ? image_->size() : size;
}

void UIImageView::drawRect(const CGRect& rect) {
    UIView::drawRect(rect);
    auto* context = DrawingContext::current();
    auto shown = highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
    if (context && shown) context->drawImage(shown, rect);
}
