/*
 * Runs editing for a text view of several lines. First place is taken and given up as in a text
 * field, but with no control events, since this is a plain view: the delegate's notices and the
 * text notification carry the news. Typing and deleting go through replaceCharactersInRange.
 */
#include "platform/uikit/UITextView.h"

#include "platform/uikit/Keyboard.h"
#include "platform/uikit/TextNotifications.h"
#include "platform/uikit/TextUnits.h"

using namespace UITextViewDelegate;

UITextView::UITextView(const CGRect& frame)
    : UIView(frame), font_(UIFont::systemFontOfSize(12)), textColor_(UIColor::blackColor()) {}

bool UITextView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    auto me = self<UITextView>();
    if (auto* check = delegateAs<ShouldBeginEditing>();
        check && !check->textViewShouldBeginEditing(me))
        return false;
    {
        Keyboard::Handover handover;
        // The old responder must give way before this view takes first place; a refusal leaves
        // this view as it was.
        if (auto old = currentFirstResponder(); old && !old->resignFirstResponder()) return false;
    }
    takeFirstPlace();
    if (auto* did = delegateAs<DidBeginEditing>()) did->textViewDidBeginEditing(me);
    Keyboard::show();
    return true;
}

bool UITextView::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    auto me = self<UITextView>();
    if (auto* check = delegateAs<ShouldEndEditing>(); check && !check->textViewShouldEndEditing(me))
        return false;
    // Given up before the notice, so the delegate no longer sees this view as first responder.
    giveUpFirstPlace();
    if (auto* did = delegateAs<DidEndEditing>()) did->textViewDidEndEditing(me);
    Keyboard::hide();
    return true;
}

bool UITextView::replaceCharactersInRange(NSRange range, const std::string& replacement) {
    auto me = self<UITextView>();
    // Worked out before the delegate is asked, from the text as it was then; on a yes, this result
    // replaces whatever the view holds.
    auto changed = TextUnits::replace(text_, range.location, range.length, replacement);
    if (!changed) return false;
    if (auto* check = delegateAs<ShouldChangeText>();
        check && !check->shouldChangeTextInRange(me, range, replacement))
        return false;
    setShown(text_, *changed);
    // The delegate hears of the change before the notification's observers, and both find the new
    // text in place.
    if (auto* did = delegateAs<DidChange>()) did->textViewDidChange(me);
    TextNotifications::post(kTextDidChange, this);
    return true;
}

bool UITextView::insertText(const std::string& text) {
    return replaceCharactersInRange({TextUnits::utf16Length(text_), 0}, text);
}

bool UITextView::deleteBackward() {
    auto points = TextUnits::codePoints(text_);
    if (points.empty()) return false;
    // A code point from 0x10000 up is a surrogate pair, so two units go at once; cutting one would
    // split the character.
    std::size_t last = points.back() >= 0x10000 ? 2 : 1;
    return replaceCharactersInRange({TextUnits::utf16Length(text_) - last, last}, "");
}

bool UITextView::receiveTap(CGPoint point) {
    if (UIView::receiveTap(point)) return true;
    if (!editable_) return false;
    becomeFirstResponder();
    // Handled even if first place was refused, so the tap goes no further.
    return true;
}

void UITextView::drawRect(const CGRect& rect) {
    UIView::drawRect(rect);
    auto* context = DrawingContext::current();
    // Empty text draws nothing beyond the background, and a null colour falls back to a default
    // UIColor.
    if (context && !text_.empty())
        context->drawText(text_, rect, font_, textColor_ ? *textColor_ : UIColor(), alignment_);
}
