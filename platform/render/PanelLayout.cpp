/*
 * Works out where the parts of an alert or action sheet go on a screen, and which button a point
 * hits. Each layout runs a y position downwards from the texts to the buttons, and the final y
 * gives the box height, from which the box is placed. Title, message and button frames are
 * relative to the box, while the box itself is in screen coordinates; buttonAt() converts between
 * the two.
 */
#include "platform/render/PanelLayout.h"

#include "platform/uikit/UIActionSheet.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIFont.h"

namespace {

constexpr double kMargin = 12;
constexpr double kButtonHeight = 44;
constexpr double kAlertWidth = 270;

double textHeight(const std::string& text, double size, bool bold, double width) {
    // Zero for an empty text lets the callers leave out the gap that would follow it.
    if (text.empty()) return 0;
    UIFont font(bold ? "System-Bold" : "System", size, bold);
    return font.sizeOfText(text, {width, 0}, NSLineBreakMode::WordWrapping).height;
}

PanelLayout alertLayout(const UIAlertView& alert, CGSize screen) {
    PanelLayout layout;
    layout.title = alert.title();
    layout.message = alert.message();
    double inner = kAlertWidth - 2 * kMargin;
    double titleHeight = textHeight(layout.title, 17, true, inner);
    double messageHeight = textHeight(layout.message, 14, false, inner);
    // Without a title and with a message 17 high, the message starts at 18, the buttons at 18 + 17
    // + 18 = 53, and the box is 97 high.
    double y = kMargin + 6;
    layout.titleFrame = CGRectMake(kMargin, y, inner, titleHeight);
    y += titleHeight + (titleHeight > 0 ? 6 : 0);
    layout.messageFrame = CGRectMake(kMargin, y, inner, messageHeight);
    y += messageHeight + kMargin + 6;
    int count = alert.numberOfButtons();
    // Two buttons sit side by side, more stack up.
    bool row = count <= 2;
    // One button takes all 270, two take 135 each; the count check avoids dividing by zero when
    // there are none.
    double width = row && count > 0 ? kAlertWidth / count : kAlertWidth;
    for (int i = 0; i < count; ++i) {
        PanelLayout::Button button;
        button.index = i;
        button.cancel = i == alert.cancelButtonIndex();
        button.frame = row ? CGRectMake(i * width, y, width, kButtonHeight)
                           : CGRectMake(0, y + i * kButtonHeight, kAlertWidth, kButtonHeight);
        layout.buttons.push_back(button);
    }
    double height = y + (row ? (count > 0 ? kButtonHeight : 0) : count * kButtonHeight);
    layout.box = CGRectMake((screen.width - kAlertWidth) / 2, (screen.height - height) / 2,
                            kAlertWidth, height);
    return layout;
}

PanelLayout sheetLayout(const UIActionSheet& sheet, CGSize screen) {
    PanelLayout layout;
    layout.sheet = true;
    layout.title = sheet.title();
    double inner = screen.width - 2 * kMargin;
    double titleHeight = textHeight(layout.title, 13, false, inner);
    double y = titleHeight > 0 ? kMargin : 0;
    layout.titleFrame = CGRectMake(kMargin, y, inner, titleHeight);
    y += titleHeight + (titleHeight > 0 ? kMargin : 0);
    for (int i = 0; i < sheet.numberOfButtons(); ++i) {
        PanelLayout::Button button;
        button.index = i;
        button.cancel = i == sheet.cancelButtonIndex();
        button.destructive = i == sheet.destructiveButtonIndex();
        // The cancel button stands apart below the others.
        if (button.cancel) y += 8;
        // y already includes the cancel gap. Without a title, a plain button sits at 0 and a
        // cancel button after it at 45 + 8 = 53, giving a sheet 98 + 12 = 110 high.
        button.frame = CGRectMake(kMargin, y, inner, kButtonHeight);
        y += kButtonHeight + 1;
        layout.buttons.push_back(button);
    }
    double height = y + kMargin;
    // Spans the screen's width and rests on its bottom edge.
    layout.box = CGRectMake(0, screen.height - height, screen.width, height);
    return layout;
}

}  // namespace

PanelLayout PanelLayout::of(const AlertPanel& panel, CGSize screen) {
    if (auto* sheet = dynamic_cast<const UIActionSheet*>(&panel))
        return sheetLayout(*sheet, screen);
    if (auto* alert = dynamic_cast<const UIAlertView*>(&panel)) return alertLayout(*alert, screen);
    // Other kinds of panel get a title but no buttons and an empty box, so buttonAt() returns -1
    // for them.
    PanelLayout layout;
    layout.title = panel.title();
    return layout;
}

int PanelLayout::buttonAt(CGPoint point) const {
    CGPoint local{point.x - box.minX(), point.y - box.minY()};
    for (const auto& button : buttons) {
        // The first match wins, and the result is the panel's button index. A point in a gap or on
        // the texts matches nothing.
        if (button.frame.contains(local)) return button.index;
    }
    return -1;
}
