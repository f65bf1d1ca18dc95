#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/AlertPanel.h"
#include "platform/uikit/UIAlertViewDelegate.h"

// An alert: title, message, the cancel button at index 0 when there is one and the other
// buttons after it. A shown alert keeps itself alive until it is dismissed.
class UIAlertView : public AlertPanel {
  public:
    UIAlertView() = default;
    // An empty cancel title means no cancel button.
    UIAlertView(std::string title, std::string message, const std::shared_ptr<NSObject>& delegate,
                const std::string& cancelButtonTitle,
                const std::vector<std::string>& otherButtonTitles = {});

    const std::string& message() const { return message_; }
    void setMessage(std::string message) {
        message_ = std::move(message);
        panelChanged();
    }
    int firstOtherButtonIndex() const;
    void show() { present(); }

    std::string shownText() const override { return title(); }

  protected:
    // As the framework lays an alert out: a background image view, the title label, the
    // message label, then one button per title; the delegate may restyle them before it shows.
    void buildSubviews() override;
    void notifyWillPresent() override;
    void notifyClicked(int index) override;
    void notifyDismissed(int index) override;

  private:
    std::string message_;
};
