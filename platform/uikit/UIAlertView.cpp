/*
 * Holds an alert's texts and buttons, builds the views that show them, and passes its events to
 * the delegate. The constructor only records the contents; buildSubviews later reads them to
 * create labels and buttons, so it lays out the buttons present when it first runs. Each notify
 * method reaches the delegate through the optional part for that event.
 */
#include "platform/uikit/UIAlertView.h"

#include <algorithm>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

using namespace UIAlertViewDelegate;

UIAlertView::UIAlertView(std::string title, std::string message,
                         const std::shared_ptr<NSObject>& delegate,
                         const std::string& cancelButtonTitle,
                         const std::vector<std::string>& otherButtonTitles)
    : message_(std::move(message)) {
    setTitle(std::move(title));
    setDelegate(delegate);
    // The cancel button goes in first here, which firstOtherButtonIndex relies on.
    if (!cancelButtonTitle.empty()) cancel_ = addButtonWithTitle(cancelButtonTitle);
    for (const auto& other : otherButtonTitles) addButtonWithTitle(other);
}

int UIAlertView::firstOtherButtonIndex() const {
    // Skips the cancel button only when it stands at 0. With cancel as the sole button, first is
    // 1, which is not below the count of 1, so the result is -1.
    int first = cancel_ == 0 ? 1 : 0;
    return first < numberOfButtons() ? first : -1;
}

void UIAlertView::buildSubviews() {
    // Keeps a second call from adding the same views again.
    if (!subviews().empty()) return;
    setFrame(CGRectMake(20, 140, 280, 200));
    addSubview(std::make_shared<UIImageView>(bounds()));
    auto titleLabel = std::make_shared<UILabel>(CGRectMake(12, 15, 256, 22));
    titleLabel->setText(title());
    titleLabel->setFont(UIFont::boldSystemFontOfSize(18));
    titleLabel->setTextAlignment(NSTextAlignment::Center);
    addSubview(titleLabel);
    auto messageLabel = std::make_shared<UILabel>(CGRectMake(12, 45, 256, 80));
    messageLabel->setText(message_);
    // In UIKit 0 means no limit on lines, so a long message can wrap.
    messageLabel->setNumberOfLines(0);
    messageLabel->setTextAlignment(NSTextAlignment::Center);
    addSubview(messageLabel);
    // The buttons share 256 points in one row: two get 128 each, at x = 12 and x = 140. The max
    // avoids dividing by zero when there are none.
    double width = 256.0 / std::max(1, numberOfButtons());
    for (int i = 0; i < numberOfButtons(); ++i) {
        auto button = std::make_shared<UIButton>(CGRectMake(12 + i * width, 145, width, 44));
        button->setTitle(buttonTitleAtIndex(i), UIControlState::Normal);
        // The tag is the button index plus one, so 0 never stands for a button.
        button->setTag(i + 1);
        addSubview(button);
    }
}

void UIAlertView::notifyWillPresent() {
    // A null delegate, or one without this part, makes the cast null and is skipped.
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
