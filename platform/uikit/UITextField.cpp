/*
 * Handles focus, typed edits and drawing for a one-line text input. Taking and giving up first
 * place share one order: the delegate's check, the responder change, the control event, the
 * delegate's notice, then the keyboard. Insertion and deletion both go through
 * replaceCharactersInRange, whose ranges count UTF-16 units.
 */
#include "platform/uikit/UITextField.h"

#include "platform/uikit/Keyboard.h"
#include "platform/uikit/TextNotifications.h"
#include "platform/uikit/TextUnits.h"

using namespace UITextFieldDelegate;

UITextField::UITextField(const CGRect& frame)
    : UIControl(frame), font_(UIFont::systemFontOfSize(17)), textColor_(UIColor::blackColor()) {}

// Matching is exact, so an unknown name such as "Line" clears the border instead of keeping the
// earlier one.
void UITextField::setBorderStyleName(std::string name) {
    if (name == "line")
        border_ = UITextBorderStyle::Line;
    else if (name == "bezel")
        border_ = UITextBorderStyle::Bezel;
    else if (name == "roundedRect")
        border_ = UITextBorderStyle::RoundedRect;
    else
        border_ = UITextBorderStyle::None;
}

bool UITextField::canBecomeFirstResponder() const {
    return isEnabled();
}

bool UITextField::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    auto me = self<UITextField>();
    // Asked before the old responder resigns, so a refusal here leaves that one editing.
    if (auto* check = delegateAs<ShouldBeginEditing>();
        check && !check->textFieldShouldBeginEditing(me))
        return false;
    {
        // Lives only while the old responder resigns: a text field's Keyboard::hide() falls inside
        // it, the show() below after it.
        Keyboard::Handover handover;
        if (auto old = currentFirstResponder(); old && !old->resignFirstResponder()) return false;
    }
    takeFirstPlace();
    sendActionsForControlEvents(UIControlEvents::EditingDidBegin);
    if (auto* did = delegateAs<DidBeginEditing>()) did->textFieldDidBeginEditing(me);
    Keyboard::show();
    return true;
}

bool UITextField::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    auto me = self<UITextField>();
    if (auto* check = delegateAs<ShouldEndEditing>();
        check && !check->textFieldShouldEndEditing(me))
        return false;
    giveUpFirstPlace();
    sendActionsForControlEvents(UIControlEvents::EditingDidEnd);
    if (auto* did = delegateAs<DidEndEditing>()) did->textFieldDidEndEditing(me);
    Keyboard::hide();
    return true;
}

bool UITextField::replaceCharactersInRange(NSRange range, const std::string& replacement) {
    auto me = self<UITextField>();
    auto changed = TextUnits::replace(text_, range.location, range.length, replacement);
    if (!changed) return false;
    // The delegate still sees the old text. If it sets the text itself it must return false, or
    // the result computed above overwrites it.
    if (auto* check = delegateAs<ShouldChangeCharacters>();
        check && !check->shouldChangeCharactersInRange(me, range, replacement))
        return false;
    setShown(text_, *changed);
    sendActionsForControlEvents(UIControlEvents::EditingChanged);
    TextNotifications::post(kTextDidChange, this);
    return true;
}

bool UITextField::insertText(const std::string& text) {
    return replaceCharactersInRange({TextUnits::utf16Length(text_), 0}, text);
}

bool UITextField::deleteBackward() {
    auto points = TextUnits::codePoints(text_);
    if (points.empty()) return false;
    // Code points from 0x10000 up take two UTF-16 units. With "a" and an emoji, three units in
    // all, the range is {1, 2} and "a" remains.
    std::size_t last = points.back() >= 0x10000 ? 2 : 1;
    return replaceCharactersInRange({TextUnits::utf16Length(text_) - last, last}, "");
}

void UITextField::pressReturn() {
    auto me = self<UITextField>();
    if (auto* check = delegateAs<ShouldReturn>(); check && !check->textFieldShouldReturn(me))
        return;
    sendActionsForControlEvents(UIControlEvents::EditingDidEndOnExit);
}

bool UITextField::receiveTap(CGPoint point) {
    if (UIView::receiveTap(point)) return true;
    if (!isEnabled()) return false;
    // The tap counts as taken even when the delegate refuses editing.
    becomeFirstResponder();
    return true;
}

std::string UITextField::shownText() const {
    if (!secure_) return text_;
    const std::size_t count = TextUnits::codePoints(text_).size();
    std::string dots;
    // A bullet is three bytes in UTF-8, so four code points reserve 12 bytes.
    dots.reserve(count * 3);
    for (std::size_t i = 0; i < count; ++i) dots += "\u2022";
    return dots;
}

void UITextField::drawRect(const CGRect& rect) {
    UIControl::drawRect(rect);
    auto* context = DrawingContext::current();
    if (!context) return;
    // Tests the real text; the placeholder is drawn unmasked even in a secure field.
    if (text_.empty()) {
        context->drawText(placeholder_, rect, font_, UIColor(0.7, 0.7, 0.7, 1), alignment_);
        return;
    }
    context->drawText(shownText(), rect, font_, textColor_ ? *textColor_ : UIColor(), alignment_);
}
