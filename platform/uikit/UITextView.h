/*
 * Declares the state and editing calls of a text view. Setters used by code change the text or its
 * looks directly, while replaceCharactersInRange, insertText and deleteBackward act for a person
 * and consult the delegate. The delegate is held weakly and looked up anew for each question.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/uikit/DrawingContext.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UITextViewDelegate.h"
#include "platform/uikit/UIView.h"

// A text input of several lines; typing goes through the delegate's checks and is followed by
// textViewDidChange.
class UITextView : public UIView {
  public:
    // Posted after a person's edit, not by setText.
    static constexpr const char* kTextDidChange = "UITextViewTextDidChangeNotification";

    explicit UITextView(const CGRect& frame = {});

    const std::string& text() const { return text_; }
    // For code: asks no delegate and sends no textViewDidChange.
    void setText(std::string text) { setShown(text_, std::move(text)); }
    const std::shared_ptr<UIFont>& font() const { return font_; }
    void setFont(std::shared_ptr<UIFont> font) { setShown(font_, std::move(font)); }
    const std::shared_ptr<UIColor>& textColor() const { return textColor_; }
    void setTextColor(std::shared_ptr<UIColor> color) { setShown(textColor_, std::move(color)); }
    NSTextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(NSTextAlignment alignment) { setShown(alignment_, alignment); }
    bool isEditable() const { return editable_; }
    // Looked at when the view is tapped or asked to become first responder; turning it off does
    // not itself end editing.
    void setEditable(bool editable) { editable_ = editable; }

    // Null once the delegate is gone; someone else must own it.
    std::shared_ptr<NSObject> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<NSObject>& delegate) { delegate_ = delegate; }

    bool canBecomeFirstResponder() const override { return editable_; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    // Returns true when the edit went through, false for a range that cannot be replaced or a
    // delegate's refusal.
    bool replaceCharactersInRange(NSRange range, const std::string& replacement);
    bool insertText(const std::string& text);
    bool deleteBackward();

    bool receiveTap(CGPoint point) override;
    std::string shownText() const override { return text_; }
    void drawRect(const CGRect& rect) override;

  private:
    template <class D>
    D* delegateAs() const {
        // Null when there is no delegate or it lacks this part. The plain pointer does not keep
        // the delegate alive.
        return dynamic_cast<D*>(delegate_.lock().get());
    }

    std::string text_;
    std::shared_ptr<UIFont> font_;
    // May be set to null; drawing then uses a default colour.
    std::shared_ptr<UIColor> textColor_;
    NSTextAlignment alignment_ = NSTextAlignment::Left;
    bool editable_ = true;
    std::weak_ptr<NSObject> delegate_;
};
