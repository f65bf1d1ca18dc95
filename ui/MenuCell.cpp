/*
 * Ties the outlet names "touxiang" and "GNname" to the cell's icon and label members, in one table
 * shared by all cells.
 */
#include "ui/MenuCell.h"

#include "platform/uikit/Outlets.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

const Outlets& MenuCell::outlets() {
    static const Outlets table = {
        outlet("touxiang", &MenuCell::touxiang),
        outlet("GNname", &MenuCell::GNname),
    };
    return table;
}
