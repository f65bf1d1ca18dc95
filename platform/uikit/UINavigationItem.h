/*
 * Holds the title, title view and bar buttons of one screen and reports changes to a single
 * handler. The setters store a value and then call changed(), which runs the handler if there is
 * one.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/uikit/UIBarButtonItem.h"

// What a screen shows in the navigation bar while it is on top.
class UINavigationItem : public NSObject {
  public:
    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const std::shared_ptr<UIView>& titleView() const { return titleView_; }
    void setTitleView(std::shared_ptr<UIView> view);
    const std::shared_ptr<UIBarButtonItem>& leftBarButtonItem() const { return left_; }
    void setLeftBarButtonItem(std::shared_ptr<UIBarButtonItem> item);
    const std::shared_ptr<UIBarButtonItem>& rightBarButtonItem() const { return right_; }
    void setRightBarButtonItem(std::shared_ptr<UIBarButtonItem> item);
    const std::shared_ptr<UIBarButtonItem>& backBarButtonItem() const { return back_; }
    void setBackBarButtonItem(std::shared_ptr<UIBarButtonItem> item);
    bool hidesBackButton() const { return hidesBack_; }
    void setHidesBackButton(bool hides);

    // The bar showing the item is told of changes.
    void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

  private:
    // Calling an empty std::function throws, so an item that has no handler is checked for here.
    void changed() {
        if (changed_) changed_();
    }

    std::string title_;
    std::shared_ptr<UIView> titleView_;
    std::shared_ptr<UIBarButtonItem> left_;
    std::shared_ptr<UIBarButtonItem> right_;
    std::shared_ptr<UIBarButtonItem> back_;
    bool hidesBack_ = false;
    // One handler at a time: setting another replaces it, and an empty one stops the reports.
    std::function<void()> changed_;
};
