/*
 * Measures and draws a label's text, with the 17 point system font in place of a null one so that
 * the font can be used unchecked.
 */
#include "platform/uikit/UILabel.h"

UILabel::UILabel(const CGRect& frame)
    : UIView(frame), font_(UIFont::systemFontOfSize(17)), textColor_(UIColor::blackColor()) {
    setUserInteractionEnabled(false);
}

void UILabel::setFont(std::shared_ptr<UIFont> font) {
    setShown(font_, font ? std::move(font) : UIFont::systemFontOfSize(17));
}

CGSize UILabel::sizeThatFits(CGSize size) const {
    // One line ignores the offered size. Otherwise the width bounds the wrapping and the zero
    // height leaves the height open.
    if (lines_ == 1) return font_->sizeOfText(text_, {0, 0}, NSLineBreakMode::Clipping, 1);
    return font_->sizeOfText(text_, {size.width, 0}, NSLineBreakMode::WordWrapping, lines_);
}

void UILabel::drawRect(const CGRect& rect) {
    UIView::drawRect(rect);
    auto* context = DrawingContext::current();
    if (!context || text_.empty()) return;
    // Set first, so that it applies to the text drawn next.
    if (shadowColor_) context->setShadow(shadowOffset_, 0, *shadowColor_);
    context->drawText(text_, rect, font_, textColor_ ? *textColor_ : UIColor(), alignment_);
}
