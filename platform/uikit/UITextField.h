#pragma once

#include <memory>
#include <string>

#include "platform/uikit/DrawingContext.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UITextFieldDelegate.h"

enum class UITextBorderStyle { None, Line, Bezel, RoundedRect };

enum class UITextAutocapitalizationType { None, Words, Sentences, AllCharacters };

// A one-line text input. Typing goes through the delegate's checks; taking and giving up first
// place calls did begin and did end editing at once and brings the keyboard up or down.
class UITextField : public UIControl {
  public:
    static constexpr const char* kTextDidChange = "UITextFieldTextDidChangeNotification";

    explicit UITextField(const CGRect& frame = {});

    const std::string& text() const { return text_; }
    // From code: no delegate checks, no change events.
    void setText(std::string text) { setShown(text_, std::move(text)); }
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder) { setShown(placeholder_, std::move(placeholder)); }
    // Recorded for the keyboard; typing through the harness is taken as it comes.
    UITextAutocapitalizationType autocapitalizationType() const { return autocapitalization_; }
    void setAutocapitalizationType(UITextAutocapitalizationType type) {
        autocapitalization_ = type;
    }
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool secure) { setShown(secure_, secure); }
    const std::shared_ptr<UIFont>& font() const { return font_; }
    void setFont(std::shared_ptr<UIFont> font) { setShown(font_, std::move(font)); }
    const std::shared_ptr<UIColor>& textColor() const { return textColor_; }
    void setTextColor(std::shared_ptr<UIColor> color) { setShown(textColor_, std::move(color)); }
    NSTextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(NSTextAlignment alignment) { setShown(alignment_, alignment); }
    UITextBorderStyle borderStyle() const { return border_; }
    void setBorderStyle(UITextBorderStyle style) { setShown(border_, style); }
    // Recorded names ("numberPad", "done"), for a renderer's keyboard.
    const std::string& keyboardTypeName() const { return keyboardType_; }
    void setKeyboardTypeName(std::string name) { keyboardType_ = std::move(name); }
    const std::string& returnKeyTypeName() const { return returnKey_; }
    void setReturnKeyTypeName(std::string name) { returnKey_ = std::move(name); }
    void setBorderStyleName(std::string name);

    std::shared_ptr<NSObject> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<NSObject>& delegate) { delegate_ = delegate; }

    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool isEditing() const { return isFirstResponder(); }

    // A person's edits: each asks the delegate first; true when the text changed.
    bool replaceCharactersInRange(NSRange range, const std::string& replacement);
    bool insertText(const std::string& text);
    bool deleteBackward();
    // The return key: asks the delegate, then sends EditingDidEndOnExit.
    void pressReturn();

    bool receiveTap(CGPoint point) override;
    std::string shownText() const override;
    void drawRect(const CGRect& rect) override;

  private:
    template <class D>
    D* delegateAs() const {
        return dynamic_cast<D*>(delegate_.lock().get());
    }

    std::string text_;
    std::string placeholder_;
    bool secure_ = false;
    UITextAutocapitalizationType autocapitalization_ = UITextAutocapitalizationType::Sentences;
    std::shared_ptr<UIFont> font_;
    std::shared_ptr<UIColor> textColor_;
    NSTextAlignment alignment_ = NSTextAlignment::Left;
    UITextBorderStyle border_ = UITextBorderStyle::None;
    std::string keyboardType_ = "default";
    std::string returnKey_ = "default";
    std::weak_ptr<NSObject> delegate_;
};
