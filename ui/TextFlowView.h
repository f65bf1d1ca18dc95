#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UIView.h"

class Timer;
class UIFont;

// The one-line marquee: a white text with a soft black shadow that moves left 0.5 points every
// 0.03 seconds, repeated without end, 50 points between one copy's end and the next copy.
// The running timer keeps the view alive; the view stops it when it leaves its superview.
// While the view is in no window (under a pushed screen) its timer wakes nobody.
class TextFlowView : public UIView {
  public:
    using UIView::UIView;

    static constexpr double kStep = 0.5;
    static constexpr double kInterval = 0.03;
    static constexpr double kGap = 50;
    static constexpr double kStartOffset = 10;

    // Makes the marquee and starts it.
    static std::shared_ptr<TextFlowView> initWithFrame(const CGRect& frame,
                                                       const std::string& text);

    void startRun();
    void cancelRun();
    void timerAction();
    // The size of the text in the font; (0, 0) without a text.
    CGSize computeTextSize(const std::string* text) const;
    // The rectangle from the point to the far corner of the rectangle.
    static CGRect moveNewPoint(CGPoint point, const CGRect& rect);
    void drawRect(const CGRect& rect) override;

    // Replace the text or the font only: nothing is measured or redrawn.
    void setText(const std::string& text) { _text = text; }
    void setFont(std::shared_ptr<UIFont> font) { _font = std::move(font); }

    const std::string& text() const { return _text; }
    double xOffset() const { return _XOffset; }
    CGSize textSize() const { return _textSize; }
    bool isRunning() const;
    std::string shownText() const override { return _text; }

  protected:
    void didMoveToSuperview() override;
    void didMoveToWindow() override;

  private:
    std::string _text;
    std::shared_ptr<UIFont> _font;
    CGSize _textSize;
    double _XOffset = 0;
    std::shared_ptr<Timer> _timer;
    CGRect _frame;
    bool placed_ = false;
};
