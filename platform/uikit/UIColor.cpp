/*
 * Makes colours as shared objects and converts them to and from hex text. The named colours all
 * end in colorWithRed, which allocates a new object per call, so compare colours by value, not by
 * pointer. Components are stored as given, without clamping.
 */
#include "platform/uikit/UIColor.h"

#include <cctype>
#include <cmath>
#include <cstdio>

std::shared_ptr<UIColor> UIColor::colorWithRed(double r, double g, double b, double a) {
    return std::make_shared<UIColor>(r, g, b, a);
}
std::shared_ptr<UIColor> UIColor::colorWithWhite(double w, double a) {
    return colorWithRed(w, w, w, a);
}
std::shared_ptr<UIColor> UIColor::clearColor() {
    return colorWithRed(0, 0, 0, 0);
}
std::shared_ptr<UIColor> UIColor::whiteColor() {
    return colorWithRed(1, 1, 1, 1);
}
std::shared_ptr<UIColor> UIColor::blackColor() {
    return colorWithRed(0, 0, 0, 1);
}
std::shared_ptr<UIColor> UIColor::grayColor() {
    return colorWithRed(0.5, 0.5, 0.5, 1);
}
std::shared_ptr<UIColor> UIColor::darkGrayColor() {
    return colorWithWhite(1.0 / 3, 1);
}
std::shared_ptr<UIColor> UIColor::lightTextColor() {
    return colorWithWhite(1, 0.6);
}
std::shared_ptr<UIColor> UIColor::redColor() {
    return colorWithRed(1, 0, 0, 1);
}
std::shared_ptr<UIColor> UIColor::blueColor() {
    return colorWithRed(0, 0, 1, 1);
}
// Dark enough to read at 4.5:1 on white and on the light bar.
std::shared_ptr<UIColor> UIColor::tintColor() {
    return colorWithRed(0, 0.4, 0.85, 1);
}

// Hex digits may be in either case. "#FF8000" becomes 255, 128 and 0, so red 1, green about 0.502,
// blue 0 and alpha 1.
std::shared_ptr<UIColor> UIColor::fromText(const std::string& text) {
    if (text == "clear") return clearColor();
    if (text.size() != 7 && text.size() != 9) return nullptr;
    if (text[0] != '#') return nullptr;
    // Alpha starts at 255, so the seven-character form, whose loop fills only three parts, is
    // opaque.
    unsigned parts[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        unsigned value = 0;
        for (char ch : text.substr(1 + i * 2, 2)) {
            int digit =
                std::isxdigit(static_cast<unsigned char>(ch))
                    ? (std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0'
                                                                    : std::tolower(ch) - 'a' + 10)
                    : -1;
            if (digit < 0) return nullptr;
            value = value * 16 + digit;
        }
        parts[i] = value;
    }
    return colorWithRed(parts[0] / 255.0, parts[1] / 255.0, parts[2] / 255.0, parts[3] / 255.0);
}

std::shared_ptr<UIColor> UIColor::colorWithAlphaComponent(double a) const {
    return colorWithRed(r_, g_, b_, a);
}

std::string UIColor::text() const {
    // Rounds to the nearest byte: 0.5 gives 127.5, then 128, written "80".
    auto byte = [](double v) { return static_cast<unsigned>(std::lround(v * 255)); };
    // Exactly fits "#", eight digits and the terminator, which holds for components from 0 to 1.
    char out[10];
    std::snprintf(out, sizeof out, "#%02X%02X%02X%02X", byte(r_), byte(g_), byte(b_), byte(a_));
    return out;
}
