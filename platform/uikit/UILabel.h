#pragma once

#include <memory>
#include <string>

#include "platform/uikit/DrawingContext.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIView.h"

// A view of text in one font and colour; measured by the font model of UIFont.
class UILabel : public UIView {
  public:
    // Starts with the 17 point system font, black text and user interaction off.
    explicit UILabel(const CGRect& frame = {});

    const std::string& text() const { return text_; }
    void setText(std::string text) { setShown(text_, std::move(text)); }
    const std::shared_ptr<UIFont>& font() const { return font_; }
    void setFont(std::shared_ptr<UIFont> font);
    const std::shared_ptr<UIColor>& textColor() const { return textColor_; }
    void setTextColor(std::shared_ptr<UIColor> color) { setShown(textColor_, std::move(color)); }
    NSTextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(NSTextAlignment alignment) { setShown(alignment_, alignment); }
    int numberOfLines() const { return lines_; }
    void setNumberOfLines(int lines) { setShown(lines_, lines); }
    NSLineBreakMode lineBreakMode() const { return lineBreak_; }
    void setLineBreakMode(NSLineBreakMode mode) { setShown(lineBreak_, mode); }
    const std::shared_ptr<UIColor>& shadowColor() const { return shadowColor_; }
    void setShadowColor(std::shared_ptr<UIColor> color) {
        setShown(shadowColor_, std::move(color));
    }
    CGSize shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(CGSize offset) { setShown(shadowOffset_, offset); }
    // A one-line label that adjusts shrinks its font until the text fits its width, down to
    // minimumScaleFactor of the font's size, and only then cuts the text with "…".
    bool adjustsFontSizeToFitWidth() const { return adjusts_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts) { setShown(adjusts_, adjusts); }
    // The smallest share of the font's size the text shrinks to; 0.5 unless set (a size of 0
    // would shrink the text out of sight).
    double minimumScaleFactor() const { return minimumScale_; }
    void setMinimumScaleFactor(double scale);
    // The font the text is drawn in: the label's, shrunk where it adjusts to fit.
    std::shared_ptr<UIFont> fittedFont() const;
    // Whether the drawn text leaves any of the text out (cut with "…", clipped, or lines that
    // do not fit), after any shrinking.
    bool isTextCut() const;

    std::string shownText() const override { return text_; }
    // One line: the text's natural size. Several: wrapped to the current width.
    CGSize sizeThatFits(CGSize size) const override;
    void drawRect(const CGRect& rect) override;

  private:
    std::string text_;
    std::shared_ptr<UIFont> font_;
    std::shared_ptr<UIColor> textColor_;
    NSTextAlignment alignment_ = NSTextAlignment::Left;
    int lines_ = 1;
    NSLineBreakMode lineBreak_ = NSLineBreakMode::TruncatingTail;
    std::shared_ptr<UIColor> shadowColor_;
    CGSize shadowOffset_{0, -1};
    bool adjusts_ = false;
    double minimumScale_ = 0.5;
};
