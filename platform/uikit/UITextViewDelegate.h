/*
 * Gives a text view's delegate its say as separate interfaces, which UITextView looks for by
 * dynamic_cast. A missing check means yes, and a missing notice is skipped.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/uikit/Geometry.h"

// Only declared, because UITextView.h includes this header.
class UITextView;

// The optional parts of a text view's delegate.
namespace UITextViewDelegate {
// Asked before the current first responder has to resign.
struct ShouldBeginEditing {
    virtual ~ShouldBeginEditing() = default;
    virtual bool textViewShouldBeginEditing(const std::shared_ptr<UITextView>& textView) = 0;
};
struct DidBeginEditing {
    virtual ~DidBeginEditing() = default;
    virtual void textViewDidBeginEditing(const std::shared_ptr<UITextView>& textView) = 0;
};
// False keeps the view first and so blocks a handover to another input.
struct ShouldEndEditing {
    virtual ~ShouldEndEditing() = default;
    virtual bool textViewShouldEndEditing(const std::shared_ptr<UITextView>& textView) = 0;
};
struct DidEndEditing {
    virtual ~DidEndEditing() = default;
    virtual void textViewDidEndEditing(const std::shared_ptr<UITextView>& textView) = 0;
};
// The range is in UTF-16 units of the current text.
struct ShouldChangeText {
    virtual ~ShouldChangeText() = default;
    // Asked while the view still holds the old text.
    virtual bool shouldChangeTextInRange(const std::shared_ptr<UITextView>& textView, NSRange range,
                                         const std::string& text) = 0;
};
// Follows a person's edit, not setText.
struct DidChange {
    virtual ~DidChange() = default;
    virtual void textViewDidChange(const std::shared_ptr<UITextView>& textView) = 0;
};
}  // namespace UITextViewDelegate
