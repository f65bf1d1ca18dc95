/*
 * Holds the one shared main screen, made on first use, and its two preset phone sizes.
 */
#include "platform/uikit/UIScreen.h"

std::shared_ptr<UIScreen> UIScreen::mainScreen() {
    static auto screen = std::make_shared<UIScreen>();
    return screen;
}

void UIScreen::setTallPhone(bool tall) {
    setBounds(CGRectMake(0, 0, 320, tall ? 568 : 480));
    scale_ = 2.0;
}

void UIScreen::reset() {
    setTallPhone(false);
}
