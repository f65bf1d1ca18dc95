/*
 * Builds the views that go into a navigation item's title and wraps custom buttons as its left and
 * right bar items. Three of the title setters replace the whole title view, while setNameTitle
 * adds a small label to the one already there and so has to be called after them. Tags given to
 * the views let them be found again later.
 */
#include "ui/CustomBarButtonItem.h"

#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

namespace {

constexpr const char* kDivider = "竖线_分割线.png";

std::shared_ptr<UILabel> whiteLabel(const CGRect& frame, const std::string& text, double size,
                                    NSTextAlignment alignment, int tag) {
    auto label = std::make_shared<UILabel>(frame);
    label->setBackgroundColor(UIColor::clearColor());
    label->setFont(UIFont::systemFontOfSize(size));
    label->setTextColor(UIColor::whiteColor());
    label->setTextAlignment(alignment);
    label->setText(text);
    label->setTag(tag);
    return label;
}

// A missing button becomes a null bar item, so the side setters can pass it on without a check.
std::shared_ptr<UIBarButtonItem> barItem(const std::shared_ptr<NavBarButtonItem>& button) {
    return button ? std::make_shared<UIBarButtonItem>(button->button()) : nullptr;
}

}  // namespace

void CustomBarButtonItem::setNameTitle(UINavigationItem& item, const std::string& title) {
    auto holder = item.titleView();
    // Without a title view there is nothing to hold the label, and the call does nothing.
    if (!holder) return;
    // The search by tag also looks at the holder itself. If the holder carried the tag, it would
    // be found every time, so the comparison ends the loop.
    for (auto old = holder->viewWithTag(kNameTitleTag); old && old != holder;
         old = holder->viewWithTag(kNameTitleTag))
        old->removeFromSuperview();
    holder->addSubview(
        whiteLabel(CGRectMake(95, 15, 100, 24), title, 12, NSTextAlignment::Left, kNameTitleTag));
}

void CustomBarButtonItem::setCustomeTitle(UINavigationItem& item, const std::string& title) {
    // In this 220 by 44 area the divider runs from 2 to 42, leaving equal gaps, and the title
    // spans 10 to 210.
    auto holder = std::make_shared<UIView>(CGRectMake(0, 0, 220, 44));
    holder->setBackgroundColor(UIColor::clearColor());
    auto divider = std::make_shared<UIImageView>(CGRectMake(0, 2, 1, 40));
    divider->setImage(UIImage::imageNamed(kDivider));
    divider->setBackgroundColor(UIColor::clearColor());
    divider->setTag(kDividerTag);
    holder->addSubview(divider);
    holder->addSubview(
        whiteLabel(CGRectMake(10, 0, 200, 44), title, 17, NSTextAlignment::Left, kCustomTitleTag));
    item.setTitleView(holder);
}

void CustomBarButtonItem::setNewTitle(UINavigationItem& item, const std::string& title) {
    auto label =
        whiteLabel(CGRectMake(0, 0, 100, 44), title, 17, NSTextAlignment::Center, kNewTitleTag);
    // Cutting in the middle keeps both the start and the end of a title too long for 100 points.
    label->setLineBreakMode(NSLineBreakMode::TruncatingMiddle);
    item.setTitleView(label);
}

void CustomBarButtonItem::setNewTitleImage(UINavigationItem& item,
                                           const std::shared_ptr<UIImage>& image) {
    auto view = std::make_shared<UIImageView>(image);
    view->setBackgroundColor(UIColor::clearColor());
    // A null image gives a view of zero size instead of being dereferenced.
    CGSize size = image ? image->size() : CGSize{};
    view->setBounds(CGRectMake(0, 0, size.width, size.height));
    view->setTag(kTitleImageTag);
    item.setTitleView(view);
}

void CustomBarButtonItem::setLeftItemWithButtonItem(
    UINavigationItem& item, const std::shared_ptr<NavBarButtonItem>& button) {
    item.setLeftBarButtonItem(barItem(button));
}

void CustomBarButtonItem::setRightItemWithButtonItem(
    UINavigationItem& item, const std::shared_ptr<NavBarButtonItem>& button) {
    item.setRightBarButtonItem(barItem(button));
}
