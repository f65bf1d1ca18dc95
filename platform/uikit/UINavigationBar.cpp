/*
 * Builds the bar's contents from the item on top and rebuilds them whenever that item reports a
 * change. A rebuild removes the views put up last time, then places the title, the left side and
 * the right side at positions worked out from the current width. The views it placed are
 * remembered in itemViews_, which is how it tells them from subviews added by others.
 */
#include "platform/uikit/UINavigationBar.h"

#include <algorithm>

#include "platform/uikit/DrawingContext.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"

void UINavigationBar::showItem(const std::shared_ptr<UINavigationItem>& top,
                               const std::shared_ptr<UINavigationItem>& previous,
                               TargetAction back) {
    // Without this the replaced item would go on rebuilding the bar, which no longer shows it.
    if (top_) top_->setChangeHandler(nullptr);
    top_ = top;
    previous_ = previous;
    back_ = std::make_unique<TargetAction>(std::move(back));
    if (top_) {
        // The bar owns the item and the item holds the handler, so a strong pointer here would
        // form a cycle; the weak one also covers an item that outlives the bar.
        std::weak_ptr<NSObject> weak = weak_from_this();
        top_->setChangeHandler([weak] {
            if (auto bar = std::dynamic_pointer_cast<UINavigationBar>(weak.lock())) bar->rebuild();
        });
    }
    rebuild();
}

namespace {

// The bar's own items read in the tint over the light bar, as the framework draws them.
void tint(UIButton& button) {
    button.setTitleColor(UIColor::tintColor(), UIControlState::Normal);
}

}  // namespace

std::shared_ptr<UIView> UINavigationBar::viewFor(const std::shared_ptr<UIBarButtonItem>& item) {
    if (!item) return nullptr;
    if (item->customView()) return item->customView();
    // The bar's own buttons take taps over the bar's height.
    auto button = std::make_shared<UIButton>(CGRectMake(0, 0, 0, kHeight));
    button->setTitle(item->title(), UIControlState::Normal);
    tint(*button);
    button->setEnabled(item->isEnabled());
    button->sizeToFit();
    // Adds 16 to the fitted width with a minimum of 44, and restores the full height: a fitted
    // width of 20 gives 44, one of 50 gives 66.
    button->setFrame(CGRectMake(0, 0, std::max(button->frame().size.width + 16, kHeight), kHeight));
    button->addTarget(TargetAction(std::static_pointer_cast<NSObject>(item),
                                   [](NSObject& target, const id&) {
                                       static_cast<UIBarButtonItem&>(target).sendAction();
                                   }),
                      UIControlEvents::TouchUpInside);
    return button;
}

void UINavigationBar::place(const std::shared_ptr<UIView>& view, double x) {
    CGRect f = view->frame();
    // Centres the view vertically, so one 30 high sits at y 7; its size must be final before this
    // call.
    view->setFrame(CGRectMake(x, (kHeight - f.size.height) / 2, f.size.width, f.size.height));
    addSubview(view);
    itemViews_.push_back(view);
}

void UINavigationBar::rebuild() {
    for (auto& view : itemViews_) {
        // A custom view that has since moved to another parent must not be pulled out of it.
        if (view->superview() == this) view->removeFromSuperview();
    }
    itemViews_.clear();
    backButton_.reset();
    if (!top_) return;
    double width = bounds().size.width;
    if (auto title = top_->titleView()) {
        CGRect f = title->frame();
        place(title, (width - f.size.width) / 2);
    } else {
        auto label = std::make_shared<UILabel>(CGRectMake(0, 0, 200, kHeight));
        label->setText(top_->title());
        label->setFont(UIFont::boldSystemFontOfSize(20));
        label->setTextAlignment(NSTextAlignment::Center);
        place(label, (width - 200) / 2);
    }
    auto left = viewFor(top_->leftBarButtonItem());
    // A left item takes precedence over the back button, which also needs a previous item.
    if (!left && previous_ && !top_->hidesBackButton()) {
        auto item = previous_->backBarButtonItem();
        // Only the title is taken from the previous item's back item; the tap runs the action
        // given to showItem.
        std::string text = item ? item->title() : previous_->title();
        auto button = std::make_shared<UIButton>(CGRectMake(0, 0, 60, kHeight));
        button->setTitle(text.empty() ? "Back" : text, UIControlState::Normal);
        tint(*button);
        if (back_) button->addTarget(*back_, UIControlEvents::TouchUpInside);
        backButton_ = left = button;
    }
    if (left) place(left, 5);
    if (auto right = viewFor(top_->rightBarButtonItem())) {
        // Uses the view's final width to leave 5 at the right edge: in a bar 320 wide, a view of
        // 50 starts at 265.
        place(right, width - 5 - right->frame().size.width);
    }
}

void UINavigationBar::drawRect(const CGRect& rect) {
    UIView::drawRect(rect);
    auto* context = DrawingContext::current();
    if (context && background_) context->drawImage(background_, rect);
}
