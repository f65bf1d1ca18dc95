#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/Geometry.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"

class UIImage;

enum class NSTextAlignment { Left, Center, Right };

// A drawing context that records what is drawn, in the coordinates of the outermost view drawn,
// so that drawing code can be tested and a renderer can replay it.
class DrawingContext {
  public:
    struct Operation {
        enum class Kind { FillRect, Text, Image, Shadow };
        Kind kind = Kind::FillRect;
        CGRect rect;
        UIColor color;
        std::string text;
        std::shared_ptr<UIFont> font;
        NSTextAlignment alignment = NSTextAlignment::Left;
        std::shared_ptr<UIImage> image;
        CGSize shadowOffset;
        double shadowBlur = 0;
        // The text is drawn again and again, only moved: a renderer may keep its picture.
        bool moving = false;
    };

    // The colour that fills and text use when none is given.
    void setFillColor(const UIColor& color) { fill_ = color; }
    const UIColor& fillColor() const { return fill_; }
    void fillRect(const CGRect& rect) { fillRect(rect, fill_); }
    void drawText(const std::string& text, const CGRect& rect,
                  const std::shared_ptr<UIFont>& font) {
        drawText(text, rect, font, fill_);
    }
    void fillRect(const CGRect& rect, const UIColor& color);
    void drawText(const std::string& text, const CGRect& rect, const std::shared_ptr<UIFont>& font,
                  const UIColor& color, NSTextAlignment alignment = NSTextAlignment::Left);
    void drawImage(const std::shared_ptr<UIImage>& image, const CGRect& rect);
    void setShadow(CGSize offset, double blur, const UIColor& color);
    // Texts drawn from now on move from frame to frame and are otherwise the same.
    void setTextMoves(bool moves) { textMoves_ = moves; }

    const std::vector<Operation>& operations() const { return operations_; }

    // Views draw at an offset while the context walks the tree.
    void translate(double dx, double dy) {
        offset_.x += dx;
        offset_.y += dy;
    }

    // The context that drawRect draws into while a view tree is rendered.
    static DrawingContext* current();
    static void setCurrent(DrawingContext* context);

  private:
    CGRect place(const CGRect& rect) const;

    std::vector<Operation> operations_;
    CGPoint offset_;
    UIColor fill_{0, 0, 0, 1};
    bool textMoves_ = false;
};

// The framework's name for the context drawRect draws into (null outside drawing).
inline DrawingContext* UIGraphicsGetCurrentContext() {
    return DrawingContext::current();
}
