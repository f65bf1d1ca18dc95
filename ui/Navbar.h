#pragma once

#include <memory>
#include <optional>

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UINavigationBar.h"

// A navigation bar that draws its background image and lays a coloured strip over the status
// bar above it. The strip is made at the first layout and kept for the life of the bar.
class Navbar : public UINavigationBar {
  public:
    static constexpr int kStripTag = 99900;
    static constexpr double kStripHeight = 20;

    using UINavigationBar::UINavigationBar;

    void drawRect(const CGRect& rect) override;
    void setNeedsLayout() override;

    const std::shared_ptr<UIColor>& stateBarColor() const { return stateBarColor_; }
    // A colour given after the strip exists is kept but does not recolour it.
    void setStateBarColor(std::shared_ptr<UIColor> color);
    const std::optional<long>& stateBarStyle() const { return stateBarStyle_; }
    void setStateBarStyle(std::optional<long> style) { stateBarStyle_ = style; }
    void setCusBarStyele(long style);
    // A black strip and the black bar style.
    void setDefault();

  private:
    std::shared_ptr<UIView> strip() const;

    std::shared_ptr<UIColor> stateBarColor_;
    std::optional<long> stateBarStyle_;
};
