#include "platform/uikit/AlertPanel.h"

#include <algorithm>

namespace {
std::vector<std::shared_ptr<AlertPanel>>& shown() {
    static std::vector<std::shared_ptr<AlertPanel>> panels;
    return panels;
}
}  // namespace

int AlertPanel::addButtonWithTitle(const std::string& title) {
    buttons_.push_back(title);
    return numberOfButtons() - 1;
}

std::string AlertPanel::buttonTitleAtIndex(int index) const {
    if (index < 0 || index >= numberOfButtons()) return "";
    return buttons_[index];
}

void AlertPanel::present() {
    auto me = self<AlertPanel>();
    // Only a panel held by a shared_ptr can keep itself up.
    if (visible_ || !me) return;
    buildSubviews();
    notifyWillPresent();
    visible_ = true;
    shown().push_back(me);
}

bool AlertPanel::clickButtonAtIndex(int index) {
    if (!visible_ || index < 0 || index >= numberOfButtons()) return false;
    auto me = self<AlertPanel>();
    notifyClicked(index);
    dismissWithClickedButtonIndex(index, true);
    return true;
}

void AlertPanel::dismissWithClickedButtonIndex(int index, bool) {
    if (!visible_) return;
    auto me = self<AlertPanel>();
    visible_ = false;
    std::erase(shown(), me);
    notifyDismissed(index);
}

std::vector<std::shared_ptr<AlertPanel>> AlertPanel::visiblePanels() {
    return shown();
}

void AlertPanel::dismissAllSilently() {
    for (auto& panel : shown()) panel->visible_ = false;
    shown().clear();
}
