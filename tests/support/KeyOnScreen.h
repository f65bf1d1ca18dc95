#pragma once

#include <optional>
#include <string>

#include "platform/uikit/Geometry.h"
#include "platform/uikit/Keyboard.h"
#include "platform/uikit/KeyboardLayout.h"

// The middle of the drawn key with the action (and the text, when one is given), where a finger
// or a click presses it; nothing while the keyboard shows no such key.
inline std::optional<CGPoint> middleOfKey(KeyboardLayout::Action action,
                                          const std::string& text = "") {
    for (const auto& key : Keyboard::keys()) {
        if (key.action != action || (!text.empty() && key.text != text)) continue;
        return CGPoint{key.frame.midX(), key.frame.midY()};
    }
    return std::nullopt;
}
