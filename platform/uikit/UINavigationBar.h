#pragma once

#include <memory>
#include <vector>

#include "platform/uikit/TargetAction.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIView.h"

// The bar of a navigation controller: it shows the top item's title or title view, its left
// item or a back button, and its right item, as real subviews that can be tapped. Subclasses
// may add subviews of their own; the bar leaves those alone.
class UINavigationBar : public UIView {
  public:
    static constexpr double kHeight = 44;
    using UIView::UIView;

    // Shows the item; with a previous item and no left item, a back button sends back.
    void showItem(const std::shared_ptr<UINavigationItem>& top,
                  const std::shared_ptr<UINavigationItem>& previous, TargetAction back);
    const std::shared_ptr<UINavigationItem>& topItem() const { return top_; }
    // The back button when one is shown.
    const std::shared_ptr<UIView>& backButton() const { return backButton_; }

    const std::shared_ptr<UIImage>& backgroundImage() const { return background_; }
    void setBackgroundImage(std::shared_ptr<UIImage> image) {
        setShown(background_, std::move(image));
    }
    const std::shared_ptr<UIColor>& tintColor() const { return tint_; }
    void setTintColor(std::shared_ptr<UIColor> color) { setShown(tint_, std::move(color)); }
    int barStyle() const { return barStyle_; }
    void setBarStyle(int style) { barStyle_ = style; }
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }

    void drawRect(const CGRect& rect) override;

  private:
    void rebuild();
    std::shared_ptr<UIView> viewFor(const std::shared_ptr<UIBarButtonItem>& item);
    void place(const std::shared_ptr<UIView>& view, double x);

    std::shared_ptr<UINavigationItem> top_;
    std::shared_ptr<UINavigationItem> previous_;
    std::unique_ptr<TargetAction> back_;
    std::shared_ptr<UIView> backButton_;
    std::shared_ptr<UIImage> background_;
    std::shared_ptr<UIColor> tint_;
    int barStyle_ = 0;
    bool translucent_ = false;
    // The views this bar put up for its item; other subviews (a subclass's own) stay.
    std::vector<std::shared_ptr<UIView>> itemViews_;
};
