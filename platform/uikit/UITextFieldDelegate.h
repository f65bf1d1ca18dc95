/*
 * Lets a delegate take part in a text field's editing through separate interfaces. UITextField
 * finds the part it needs by dynamic_cast at the moment of the call; a delegate without a given
 * check is taken to agree, and one without a given notice is passed over. The checks come before
 * the change they are about, the notices after it.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/uikit/Geometry.h"

// Only declared, because UITextField.h includes this header.
class UITextField;

// The optional parts of a text field's delegate; a delegate implements the ones it needs.
namespace UITextFieldDelegate {
// False stops the field before the current first responder is asked to resign.
struct ShouldBeginEditing {
    virtual ~ShouldBeginEditing() = default;
    virtual bool textFieldShouldBeginEditing(const std::shared_ptr<UITextField>& textField) = 0;
};
// Called after the EditingDidBegin actions and before the keyboard is asked to show.
struct DidBeginEditing {
    virtual ~DidBeginEditing() = default;
    virtual void textFieldDidBeginEditing(const std::shared_ptr<UITextField>& textField) = 0;
};
// False keeps the field first, which also stops another text input from taking over.
struct ShouldEndEditing {
    virtual ~ShouldEndEditing() = default;
    virtual bool textFieldShouldEndEditing(const std::shared_ptr<UITextField>& textField) = 0;
};
struct DidEndEditing {
    virtual ~DidEndEditing() = default;
    virtual void textFieldDidEndEditing(const std::shared_ptr<UITextField>& textField) = 0;
};
// The range is in UTF-16 units of the current text.
struct ShouldChangeCharacters {
    virtual ~ShouldChangeCharacters() = default;
    // The field still holds the old text during this call; setText does not ask.
    virtual bool shouldChangeCharactersInRange(const std::shared_ptr<UITextField>& textField,
                                               NSRange range, const std::string& replacement) = 0;
};
// False holds back EditingDidEndOnExit.
struct ShouldReturn {
    virtual ~ShouldReturn() = default;
    virtual bool textFieldShouldReturn(const std::shared_ptr<UITextField>& textField) = 0;
};
struct ShouldClear {
    virtual ~ShouldClear() = default;
    virtual bool textFieldShouldClear(const std::shared_ptr<UITextField>& textField) = 0;
};
}  // namespace UITextFieldDelegate
