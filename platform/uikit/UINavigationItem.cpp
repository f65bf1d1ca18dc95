/*
 * Stores what the bar is to show. Each setter writes its field before calling changed(), so the
 * handler reads the new value; it is called even when the value set equals the old one.
 */
#include "platform/uikit/UINavigationItem.h"

void UINavigationItem::setTitle(std::string title) {
    title_ = std::move(title);
    changed();
}
void UINavigationItem::setTitleView(std::shared_ptr<UIView> view) {
    titleView_ = std::move(view);
    changed();
}
void UINavigationItem::setLeftBarButtonItem(std::shared_ptr<UIBarButtonItem> item) {
    left_ = std::move(item);
    changed();
}
void UINavigationItem::setRightBarButtonItem(std::shared_ptr<UIBarButtonItem> item) {
    right_ = std::move(item);
    changed();
}
void UINavigationItem::setBackBarButtonItem(std::shared_ptr<UIBarButtonItem> item) {
    back_ = std::move(item);
    changed();
}
void UINavigationItem::setHidesBackButton(bool hides) {
    hidesBack_ = hides;
    changed();
}
