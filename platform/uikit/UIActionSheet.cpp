/*
 * Sets up a sheet's buttons and hands clicks and dismissals to those delegate parts that the
 * delegate implements.
 */
#include "platform/uikit/UIActionSheet.h"

using namespace UIActionSheetDelegate;

UIActionSheet::UIActionSheet(std::string title, const std::shared_ptr<NSObject>& delegate,
                             const std::string& cancelButtonTitle,
                             const std::string& destructiveButtonTitle,
                             const std::vector<std::string>& otherButtonTitles) {
    setTitle(std::move(title));
    setDelegate(delegate);
    if (!destructiveButtonTitle.empty()) destructive_ = addButtonWithTitle(destructiveButtonTitle);
    for (const auto& other : otherButtonTitles) addButtonWithTitle(other);
    // The index is taken from addButtonWithTitle because it depends on how many buttons were added
    // before.
    if (!cancelButtonTitle.empty()) cancel_ = addButtonWithTitle(cancelButtonTitle);
}

void UIActionSheet::showInView(const std::shared_ptr<UIView>& view) {
    // Held weakly, so shownInView returns null once the view is gone.
    shownIn_ = view;
    present();
}

void UIActionSheet::notifyClicked(int index) {
    // dynamic_cast gives null both for a missing delegate and for one without this part, so either
    // is passed over.
    if (auto* d = dynamic_cast<ClickedButton*>(delegate().get()))
        d->clickedButtonAtIndex(self<UIActionSheet>(), index);
}

void UIActionSheet::notifyDismissed(int index) {
    if (auto* d = dynamic_cast<DidDismiss*>(delegate().get()))
        d->didDismissWithButtonIndex(self<UIActionSheet>(), index);
}
