/*
 * Runs a one-field message form: it styles the views, shows a placeholder while the text is empty,
 * and sends the text with blanks removed. The send button starts the request; its answer or error
 * returns through the delegate callbacks, which report by a short message and leave the form open.
 */
#include "challenge/ZXFKViewController.h"

#include <algorithm>

#include "platform/uikit/Outlets.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITextView.h"
#include "service/Api.h"
#include "util/DictionaryUtility.h"

namespace {

constexpr double kMessageOffset = 100;

// Rounds the corners and draws a border of width 1. An unbound view is skipped, and a null border
// colour leaves the layer's present colour.
void frame(UIView* view, const std::shared_ptr<UIColor>& border) {
    if (!view) return;
    view->setClipsToBounds(true);
    view->layer().cornerRadius = 5;
    view->layer().borderWidth = 1;
    if (border) view->layer().borderColor = border;
}

// Only the plain blank goes; line feeds and other white space stay.
std::string withoutBlanks(std::string text) {
    // remove shifts the kept characters forward and erase cuts the leftover tail: "a b c" becomes
    // "abc".
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

}  // namespace

ZXFKViewController::ZXFKViewController() : FLViewController("ZXFKViewController") {}

const Outlets& ZXFKViewController::outlets() {
    using T = ZXFKViewController;
    static const Outlets table = {
        outlet("mytextview", &T::mytextview),
        outlet("TopView", &T::TopView),
        outlet("MiddleView", &T::MiddleView),
        outlet("BottomView", &T::BottomView),
        outlet("cancelbutton", &T::cancelbutton),
        outlet("sendbutton", &T::sendbutton),
        action("cancelbuttonpressed:", &T::cancelbuttonpressed),
        action("sendbuttonpressed:", &T::sendbuttonpressed),
    };
    return table;
}

void ZXFKViewController::viewDidLoad() {
    FLViewController::viewDidLoad();
    auto white = UIColor::whiteColor();
    for (UIView* view :
         std::initializer_list<UIView*>{cancelbutton.get(), sendbutton.get(), TopView.get(),
                                        MiddleView.get(), BottomView.get()})
        frame(view, white);
    if (!mytextview) return;
    frame(mytextview.get(), nullptr);
    mytextview->setDelegate(shared_from_this());
    tintLabel = std::make_shared<UILabel>(CGRectMake(10, 10, 120, 20));
    tintLabel->setText("请输入内容");
    tintLabel->setFont(UIFont::fontWithName("System Italic", 15));
    tintLabel->setTextColor(UIColor::colorWithRed(226 / 255.0, 226 / 255.0, 226 / 255.0, 1));
    mytextview->addSubview(tintLabel);
    // The view may already hold text, so the placeholder's first state is worked out here instead
    // of waiting for a change.
    tintLabel->setHidden(!mytextview->text().empty());
}

// Uses the raw text, so a single blank already hides the placeholder, although sending it would be
// refused.
void ZXFKViewController::textViewDidChange(const std::shared_ptr<UITextView>& textView) {
    if (textView != mytextview || !tintLabel) return;
    tintLabel->setHidden(!textView->text().empty());
}

void ZXFKViewController::touchesBegan(const UITouches&, const UIEvent*) {
    if (mytextview) mytextview->resignFirstResponder();
}

void ZXFKViewController::sendbuttonpressed(const id&) {
    if (!mytextview) return;
    mytextview->resignFirstResponder();
    // The emptiness test comes after the blanks are gone, so a text of blanks only is refused,
    // while one with just a line feed is sent. The text view keeps what was typed.
    std::string text = withoutBlanks(mytextview->text());
    if (text.empty()) {
        showMessage("发送内容为空", kMessageOffset);
        return;
    }
    Api::init(self<ZXFKViewController>(), kSendTag)->zxfkinfomation(text);
}

void ZXFKViewController::cancelbuttonpressed(const id&) {
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void ZXFKViewController::loaded(const json& payload, const std::string& tag) {
    closeLoding();
    if (tag != kSendTag) return;
    const json* result = objectForKeyNotNull(payload, "result");
    // The type is checked before the comparison; only the exact string "ok" brings the success
    // message.
    if (result && result->is_string() && *result == "ok")
        showMessage("信息发送成功", kMessageOffset);
}

void ZXFKViewController::error(const std::string& message) {
    closeLoding();
    showMessage(message, kMessageOffset);
}
