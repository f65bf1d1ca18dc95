/*
 * Turns drawing calls into a list of operations kept in call order. Rectangles are shifted by the
 * accumulated offset as they are recorded, so replaying the list needs no knowledge of the view
 * tree. The current context is one slot shared by the process, which holds a plain pointer and
 * owns nothing.
 */
#include "platform/uikit/DrawingContext.h"

namespace {
DrawingContext*& currentContext() {
    static DrawingContext* context = nullptr;
    return context;
}
}  // namespace

DrawingContext* DrawingContext::current() {
    return currentContext();
}
void DrawingContext::setCurrent(DrawingContext* context) {
    currentContext() = context;
}

// Only the origin moves; with an offset of (10, 20), a rectangle at (5, 5) is recorded at (15,
// 25).
CGRect DrawingContext::place(const CGRect& r) const {
    return CGRectMake(r.origin.x + offset_.x, r.origin.y + offset_.y, r.size.width, r.size.height);
}

void DrawingContext::fillRect(const CGRect& rect, const UIColor& color) {
    Operation op;
    op.kind = Operation::Kind::FillRect;
    op.rect = place(rect);
    op.color = color;
    operations_.push_back(op);
}

void DrawingContext::drawText(const std::string& text, const CGRect& rect,
                              const std::shared_ptr<UIFont>& font, const UIColor& color,
                              NSTextAlignment alignment) {
    Operation op;
    op.kind = Operation::Kind::Text;
    op.rect = place(rect);
    op.text = text;
    op.font = font;
    op.color = color;
    op.alignment = alignment;
    op.moving = textMoves_;
    operations_.push_back(op);
}

void DrawingContext::drawImage(const std::shared_ptr<UIImage>& image, const CGRect& rect) {
    Operation op;
    op.kind = Operation::Kind::Image;
    op.rect = place(rect);
    op.image = image;
    operations_.push_back(op);
}

// The shadow offset is a distance, not a position, so it is recorded without the view offset.
void DrawingContext::setShadow(CGSize offset, double blur, const UIColor& color) {
    Operation op;
    op.kind = Operation::Kind::Shadow;
    op.shadowOffset = offset;
    op.shadowBlur = blur;
    op.color = color;
    operations_.push_back(op);
}
