/*
 * Scrolls a line of text by moving a drawing offset on a repeating timer. The factory measures the
 * text and starts the timer; a tick shifts _XOffset and asks for a redraw, and drawRect lays
 * copies rightwards from that offset until the width is filled. Losing the superview ends the run.
 */
#include "ui/TextFlowView.h"

#include "platform/foundation/Timer.h"
#include "platform/uikit/DrawingContext.h"
#include "platform/uikit/UIFont.h"

std::shared_ptr<TextFlowView> TextFlowView::initWithFrame(const CGRect& frame,
                                                          const std::string& text) {
    auto view = std::make_shared<TextFlowView>(frame);
    view->_text = text;
    view->_frame = frame;
    view->_font = UIFont::systemFontOfSize(17);
    view->setBackgroundColor(UIColor::clearColor());
    // Comes after the text and font are stored, because the measuring reads both members.
    view->_textSize = view->computeTextSize(&text);
    view->startRun();
    return view;
}

CGSize TextFlowView::computeTextSize(const std::string* text) const {
    if (!text) return {0, 0};
    return sizeWithFont(_text, _font, {10000, 100}, NSLineBreakMode::WordWrapping);
}

CGRect TextFlowView::moveNewPoint(CGPoint point, const CGRect& rect) {
    // The far corner stays put: point (-20, 5) in a 100 by 30 rectangle at the origin gives 120 by
    // 25.
    return CGRectMake(point.x, point.y, rect.size.width + rect.origin.x - point.x,
                      rect.size.height + rect.origin.y - point.y);
}

// A timer started earlier goes on; the block keeps the view alive while it runs.
void TextFlowView::startRun() {
    _XOffset = kStartOffset;
    auto keep = self<TextFlowView>();
    _timer = Timer::scheduled(kInterval, true, [keep](Timer&) { keep->timerAction(); });
    _timer->setWakesLoop(window() != nullptr);
}

void TextFlowView::cancelRun() {
    if (_timer) _timer->invalidate();
}

bool TextFlowView::isRunning() const {
    return _timer && _timer->isValid();
}

void TextFlowView::timerAction() {
    // The superview went away without a removal (it was destroyed): the marquee is gone too.
    if (placed_ && !superview()) {
        cancelRun();
        return;
    }
    _XOffset -= kStep;
    // With a text 200 wide, the first copy is gone at -200 and the offset becomes 50, just where
    // the second copy stood, so the wrap does not show.
    if (_XOffset + _textSize.width <= 0) _XOffset += _textSize.width + kGap;
    setNeedsDisplay();
}

void TextFlowView::didMoveToSuperview() {
    // Lets a tick tell a view that lost its superview from one not yet added, which keeps running.
    placed_ = superview() != nullptr;
    if (!superview()) cancelRun();
}

void TextFlowView::didMoveToWindow() {
    if (_timer) _timer->setWakesLoop(window() != nullptr);
}

void TextFlowView::drawRect(const CGRect& rect) {
    UIView::drawRect(rect);
    auto* context = UIGraphicsGetCurrentContext();
    if (!context) return;
    const UIColor white(1, 1, 1, 1);
    context->setFillColor(white);
    context->setShadow({1, 1}, 2, UIColor(0, 0, 0, 1));
    context->setTextMoves(true);
    const double top = (rect.size.height - _textSize.height) / 2;
    const double step = _textSize.width + kGap;
    for (double x = _XOffset; x <= rect.origin.x + rect.size.width; x += step) {
        context->drawText(_text, moveNewPoint({x, top}, rect), _font, white);
        // Without a positive step x would never pass the right edge.
        if (step <= 0) break;
    }
}
