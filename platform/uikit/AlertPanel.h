#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UIView.h"

// What alerts and action sheets share: a title, buttons by index, a delegate, and a place in
// the list of panels that are up (several can be up at once; the last shown is on top).
class AlertPanel : public UIView {
  public:
    int addButtonWithTitle(const std::string& title);
    int numberOfButtons() const { return static_cast<int>(buttons_.size()); }
    std::string buttonTitleAtIndex(int index) const;
    int cancelButtonIndex() const { return cancel_; }
    void setCancelButtonIndex(int index) {
        cancel_ = index;
        panelChanged();
    }
    const std::string& title() const { return title_; }
    void setTitle(std::string title);

    std::shared_ptr<NSObject> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<NSObject>& delegate) { delegate_ = delegate; }

    bool isVisible() const { return visible_; }
    // A person taps the button: the delegate hears of the click, then the panel goes.
    // False when the panel is not up or there is no such button.
    bool clickButtonAtIndex(int index);
    void dismissWithClickedButtonIndex(int index, bool animated);

    // The panels that are up, in the order they were shown.
    static std::vector<std::shared_ptr<AlertPanel>> visiblePanels();
    // Drops every panel without telling delegates, for fresh launches and tests.
    static void dismissAllSilently();

  protected:
    void present();
    // Marks the screen when the panel is up.
    void panelChanged() const;
    // Builds the panel's subviews before it is presented.
    virtual void buildSubviews() {}
    virtual void notifyWillPresent() {}
    virtual void notifyClicked(int index) = 0;
    virtual void notifyDismissed(int index) = 0;

    std::vector<std::string> buttons_;
    int cancel_ = -1;
    std::string title_;
    std::weak_ptr<NSObject> delegate_;
    bool visible_ = false;
};
