/*
 * Keeps the panels that are up in one program-wide list and moves panels in and out of it.
 * present() adds a panel, a click or a direct dismissal takes it out, and visible_ changes along
 * with the list. Changes to what is on screen mark the display for redrawing.
 */
#include "platform/uikit/AlertPanel.h"

#include <algorithm>

#include "platform/uikit/DisplayChanges.h"

namespace {
// The list owns its panels, so one stays alive while it is up even if its creator lets go.
std::vector<std::shared_ptr<AlertPanel>>& shown() {
    static std::vector<std::shared_ptr<AlertPanel>> panels;
    return panels;
}
}  // namespace

// A panel is drawn from its title, message and buttons while it is up.
void AlertPanel::panelChanged() const {
    if (visible_) DisplayChanges::mark();
}

void AlertPanel::setTitle(std::string title) {
    if (title == title_) return;
    title_ = std::move(title);
    panelChanged();
}

int AlertPanel::addButtonWithTitle(const std::string& title) {
    buttons_.push_back(title);
    panelChanged();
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
    DisplayChanges::mark();
}

bool AlertPanel::clickButtonAtIndex(int index) {
    if (!visible_ || index < 0 || index >= numberOfButtons()) return false;
    auto me = self<AlertPanel>();
    notifyClicked(index);
    // If the click's handler has already dismissed the panel, this call returns at once and no
    // second dismissal is notified.
    dismissWithClickedButtonIndex(index, true);
    return true;
}

void AlertPanel::dismissWithClickedButtonIndex(int index, bool) {
    if (!visible_) return;
    // Erasing may drop the list's last hold, so this keeps the panel alive through
    // notifyDismissed.
    auto me = self<AlertPanel>();
    visible_ = false;
    std::erase(shown(), me);
    DisplayChanges::mark();
    notifyDismissed(index);
}

std::vector<std::shared_ptr<AlertPanel>> AlertPanel::visiblePanels() {
    return shown();
}

void AlertPanel::dismissAllSilently() {
    if (shown().empty()) return;
    // Unlike a normal dismissal, this calls no notifyDismissed.
    for (auto& panel : shown()) panel->visible_ = false;
    shown().clear();
    DisplayChanges::mark();
}
