/*
 * Holds the popover's content and works out the bubble's size and the content's place in it from
 * the content size and the arrow's direction.
 */
#include "platform/kit/PopoverView.h"

PopoverView::PopoverView() : base_(UIColor::blackColor()) {
    setBackgroundColor(UIColor::clearColor());
}

void PopoverView::setContentView(std::shared_ptr<UIView> content) {
    // The old content is taken out only if it is still a child here; another view may have adopted
    // it since.
    if (content_ && content_->superview() == this) content_->removeFromSuperview();
    content_ = std::move(content);
    if (content_) addSubview(content_);
}

void PopoverView::arrange(CGSize contentSize, unsigned direction, double arrowOffset) {
    setShown(direction_, direction);
    setShown(arrowOffset_, arrowOffset);
    bool vertical =
        direction == PopoverArrowDirection::Up || direction == PopoverArrowDirection::Down;
    // Content of 100 by 50 with the arrow up gives a bubble of 108 by 70 and content at (4, 16).
    // With the arrow down the size is the same, but the content sits at (4, 4).
    double width = contentSize.width + 2 * contentInset + (vertical ? 0 : arrowHeight);
    double height = contentSize.height + 2 * contentInset + (vertical ? arrowHeight : 0);
    CGRect f = frame();
    setFrame(CGRectMake(f.origin.x, f.origin.y, width, height));
    double x = contentInset + (direction == PopoverArrowDirection::Left ? arrowHeight : 0);
    double y = contentInset + (direction == PopoverArrowDirection::Up ? arrowHeight : 0);
    if (content_) content_->setFrame(CGRectMake(x, y, contentSize.width, contentSize.height));
}
