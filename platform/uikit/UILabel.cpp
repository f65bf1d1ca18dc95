/*
 * Measures, draws and shrinks a label's text. The font is never null, because the constructor and
 * setFont both supply the 17-point system font, so the methods use it unchecked. Whether text is
 * cut is judged by laying it out in the fitted font, not the label's own.
 */
#include "platform/uikit/UILabel.h"

#include <algorithm>

#include "platform/uikit/TextLayout.h"

UILabel::UILabel(const CGRect& frame)
    : UIView(frame), font_(UIFont::systemFontOfSize(17)), textColor_(UIColor::blackColor()) {
    setUserInteractionEnabled(false);
}

void UILabel::setFont(std::shared_ptr<UIFont> font) {
    setShown(font_, font ? std::move(font) : UIFont::systemFontOfSize(17));
}

CGSize UILabel::sizeThatFits(CGSize size) const {
    // A single line ignores the offered width; otherwise the width wraps the text and the height
    // is left unbounded.
    if (lines_ == 1) return font_->sizeOfText(text_, {0, 0}, NSLineBreakMode::Clipping, 1);
    return font_->sizeOfText(text_, {size.width, 0}, NSLineBreakMode::WordWrapping, lines_);
}

void UILabel::drawRect(const CGRect& rect) {
    UIView::drawRect(rect);
    auto* context = DrawingContext::current();
    if (!context || text_.empty()) return;
    if (shadowColor_) context->setShadow(shadowOffset_, 0, *shadowColor_);
    context->drawText(text_, rect, font_, textColor_ ? *textColor_ : UIColor(), alignment_);
}

void UILabel::setMinimumScaleFactor(double scale) {
    setShown(minimumScale_, std::clamp(scale, 0.01, 1.0));
}

std::shared_ptr<UIFont> UILabel::fittedFont() const {
    if (!adjusts_ || lines_ != 1 || text_.empty()) return font_;
    const double width = geometry_bounds::rect(bounds()).size.width;
    // A 20-point font with a factor of 0.5 passes 10 as the smallest size; the label's own font
    // object is returned when no shrinking is needed.
    double size = TextLayout::fittingSize(*font_, text_, width, font_->pointSize() * minimumScale_);
    if (size >= font_->pointSize()) return font_;
    return std::make_shared<UIFont>(font_->fontName(), size, font_->isBold());
}

bool UILabel::isTextCut() const {
    if (text_.empty()) return false;
    const CGSize box = geometry_bounds::rect(bounds()).size;
    return TextLayout::layOut(text_, *fittedFont(), box, lines_, lineBreak_).cut;
}
