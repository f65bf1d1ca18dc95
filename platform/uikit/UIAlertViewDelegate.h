/*
 * Splits what an alert tells its delegate into one interface per callback, so an object can
 * inherit just those it answers. Each callback is handed the alert, and two add an index.
 */
#pragma once

#include <memory>

class UIAlertView;

// The optional parts of an alert's delegate.
namespace UIAlertViewDelegate {
struct ClickedButton {
    virtual ~ClickedButton() = default;
    virtual void clickedButtonAtIndex(const std::shared_ptr<UIAlertView>& alertView, int index) = 0;
};
struct WillPresent {
    virtual ~WillPresent() = default;
    virtual void willPresentAlertView(const std::shared_ptr<UIAlertView>& alertView) = 0;
};
struct DidDismiss {
    virtual ~DidDismiss() = default;
    virtual void didDismissWithButtonIndex(const std::shared_ptr<UIAlertView>& alertView,
                                           int index) = 0;
};
}  // namespace UIAlertViewDelegate
