/*
 * Switches the spinner of the row on and off and recolours the row by style. The outlet members
 * may be empty, so each use tests them first.
 */
#include "ui/GetMoreCell.h"

#include "platform/uikit/Outlets.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UILabel.h"

GetMoreCell::GetMoreCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    if (aivLoading) aivLoading->setHidden(true);
}

const Outlets& GetMoreCell::outlets() {
    // Holds pointers to members, not to objects, so one table serves all cells.
    static const Outlets table = {
        outlet("aivLoading", &GetMoreCell::aivLoading),
        outlet("labTips", &GetMoreCell::labTips),
    };
    return table;
}

// The base version is not called, so a selection leaves the row's look alone.
void GetMoreCell::setSelected(bool, bool) {}

void GetMoreCell::ShowLoading() {
    if (!aivLoading) return;
    aivLoading->setHidden(false);
    aivLoading->startAnimating();
}

void GetMoreCell::HiddenLoading() {
    if (!aivLoading) return;
    aivLoading->setHidden(true);
    aivLoading->stopAnimating();
}

void GetMoreCell::update(int style) {
    if (style != 1) return;
    if (labTips) labTips->setTextColor(UIColor::darkGrayColor());
    if (aivLoading) aivLoading->setActivityIndicatorViewStyle(UIActivityIndicatorViewStyle::Gray);
}
