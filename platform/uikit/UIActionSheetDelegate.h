/*
 * Gives each event its own interface, so a delegate inherits only those it handles and the sheet
 * finds them by dynamic_cast.
 */
#pragma once

#include <memory>

// Declared only, because UIActionSheet.h itself includes this header.
class UIActionSheet;

// The optional parts of an action sheet's delegate.
namespace UIActionSheetDelegate {
struct ClickedButton {
    virtual ~ClickedButton() = default;
    virtual void clickedButtonAtIndex(const std::shared_ptr<UIActionSheet>& actionSheet,
                                      int index) = 0;
};
struct DidDismiss {
    virtual ~DidDismiss() = default;
    virtual void didDismissWithButtonIndex(const std::shared_ptr<UIActionSheet>& actionSheet,
                                           int index) = 0;
};
}  // namespace UIActionSheetDelegate
