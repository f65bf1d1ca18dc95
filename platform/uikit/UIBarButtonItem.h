/*
 * Describes one item of a navigation bar and what happens when it is tapped. An item starts from a
 * custom view or from a title and style, and the action can be given at construction or set later.
 * sendAction passes the item itself to the action as its sender.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/TargetAction.h"
#include "platform/uikit/UIView.h"

enum class UIBarButtonItemStyle { Plain, Bordered, Done };

// An item of a navigation bar: a custom view, or a title with a target and action.
class UIBarButtonItem : public NSObject {
  public:
    explicit UIBarButtonItem(std::shared_ptr<UIView> customView)
        : customView_(std::move(customView)) {}
    UIBarButtonItem(std::string title, UIBarButtonItemStyle style)
        : title_(std::move(title)), style_(style) {}
    template <class T, class M>
    UIBarButtonItem(std::string title, UIBarButtonItemStyle style, const std::shared_ptr<T>& target,
                    M method)
        : title_(std::move(title)), style_(style) {
        // A null target leaves the list empty, so sendAction then has nothing to send.
        if (target) action_.push_back(TargetAction::member(target, method));
    }

    const std::shared_ptr<UIView>& customView() const { return customView_; }
    void setCustomView(std::shared_ptr<UIView> view) { customView_ = std::move(view); }
    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    UIBarButtonItemStyle style() const { return style_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // Replaces the earlier action instead of adding to it.
    void setAction(TargetAction action) { action_ = {std::move(action)}; }
    // Sends the item's action, as a tap on its button does.
    void sendAction();

  private:
    std::shared_ptr<UIView> customView_;
    std::string title_;
    UIBarButtonItemStyle style_ = UIBarButtonItemStyle::Plain;
    bool enabled_ = true;
    // Holds at most one entry; empty means no action.
    std::vector<TargetAction> action_;
};
