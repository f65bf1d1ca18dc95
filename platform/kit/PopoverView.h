#pragma once

#include <memory>

#include "platform/uikit/UIView.h"

namespace PopoverArrowDirection {
constexpr unsigned Up = 1u << 0;     // the popover lies below the rectangle
constexpr unsigned Down = 1u << 1;   // above it
constexpr unsigned Left = 1u << 2;   // to its right
constexpr unsigned Right = 1u << 3;  // to its left
constexpr unsigned Any = Up | Down | Left | Right;
constexpr unsigned Unknown = 0;
}  // namespace PopoverArrowDirection

// The popover's bubble: the content inside a border, and an arrow on one edge that points at
// the rectangle it was shown at. Its look is stored for drawing.
class PopoverView : public UIView {
  public:
    // Border around the content, and how far the arrow stands out of the bubble.
    static constexpr double contentInset = 4;
    static constexpr double arrowHeight = 12;

    PopoverView();

    const std::shared_ptr<UIView>& contentView() const { return content_; }
    void setContentView(std::shared_ptr<UIView> content);
    // Lays the bubble out for the content size with the arrow on the side the direction names
    // (one of PopoverArrowDirection), at this distance along that side.
    void arrange(CGSize contentSize, unsigned direction, double arrowOffset);
    unsigned arrowDirection() const { return direction_; }
    double arrowOffset() const { return arrowOffset_; }

    const std::shared_ptr<UIColor>& baseColor() const { return base_; }
    void setBaseColor(std::shared_ptr<UIColor> color) { setShown(base_, std::move(color)); }
    bool gradient() const { return gradient_; }
    void setGradient(bool gradient) { gradient_ = gradient; }

  private:
    std::shared_ptr<UIView> content_;
    std::shared_ptr<UIColor> base_;
    bool gradient_ = false;
    unsigned direction_ = PopoverArrowDirection::Up;
    double arrowOffset_ = 0;
};
