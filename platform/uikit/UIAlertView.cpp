#include "platform/uikit/UIAlertView.h"

using namespace UIAlertViewDelegate;

UIAlertView::UIAlertView(std::string title, std::string message,
                         const std::shared_ptr<NSObject>& delegate,
                         const std::string& cancelButtonTitle,
                         const std::vector<std::string>& otherButtonTitles)
    : message_(std::move(message)) {
    setTitle(std::move(title));
    setDelegate(delegate);
    if (!cancelButtonTitle.empty()) cancel_ = addButtonWithTitle(cancelButtonTitle);
    for (const auto& other : otherButtonTitles) addButtonWithTitle(other);
}

int UIAlertView::firstOtherButtonIndex() const {
    int first = cancel_ == 0 ? 1 : 0;
    return first < numberOfButtons() ? first : -1;
}

void UIAlertView::notifyWillPresent() {
    if (auto* d = dynamic_cast<WillPresent*>(delegate().get()))
        d->willPresentAlertView(self<UIAlertView>());
}

void UIAlertView::notifyClicked(int index) {
    if (auto* d = dynamic_cast<ClickedButton*>(delegate().get()))
        d->clickedButtonAtIndex(self<UIAlertView>(), index);
}

void UIAlertView::notifyDismissed(int index) {
    if (auto* d = dynamic_cast<DidDismiss*>(delegate().get()))
        d->didDismissWithButtonIndex(self<UIAlertView>(), index);
}
