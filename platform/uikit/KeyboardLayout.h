#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/Geometry.h"

// Where the keys of the drawn keyboard lie and what each does: letters with a shift key, a
// layer of digits and punctuation, and on both a layer switch, space, delete and return.
class KeyboardLayout {
  public:
    enum class Layer { Letters, Digits };
    enum class Action { Character, Shift, SwitchLayer, Space, Delete, Return };

    struct Key {
        Action action = Action::Character;
        // What a character key types; the caption of the others.
        std::string text;
        CGRect frame;
    };

    struct State {
        Layer layer = Layer::Letters;
        bool shifted = false;
        // The field's return key name ("default", "done", "next", ...).
        std::string returnKey = "default";
        bool operator==(const State&) const = default;
    };

    static constexpr double kGap = 6;

    // The keys of a keyboard lying in the panel (interface coordinates).
    static std::vector<Key> keys(const State& state, const CGRect& panel);
    // The key a touch at the point reaches: keys take the gaps around them too.
    static std::optional<Key> keyAt(const std::vector<Key>& keys, CGPoint point);
    // The layer a field of the keyboard type name ("numberPad", "phonePad", ...) starts on.
    static Layer firstLayerFor(const std::string& keyboardTypeName);
    // The return key's caption for the field's return key name.
    static std::string returnCaption(const std::string& returnKey);
};
