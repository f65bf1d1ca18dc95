#pragma once

#include <string>
#include <vector>

#include "platform/uikit/Geometry.h"

class AlertPanel;

// Where an alert or an action sheet that is up shows its parts on a screen of a given size,
// in screen points. The renderer draws by it and the desktop window finds the button clicked.
struct PanelLayout {
    struct Button {
        int index = 0;
        CGRect frame;
        bool cancel = false;
        bool destructive = false;
    };
    bool sheet = false;
    CGRect box;
    CGRect titleFrame;
    CGRect messageFrame;
    std::string title;
    std::string message;
    std::vector<Button> buttons;

    static PanelLayout of(const AlertPanel& panel, CGSize screen);
    // The index of the button at a point, or -1.
    int buttonAt(CGPoint point) const;
};
