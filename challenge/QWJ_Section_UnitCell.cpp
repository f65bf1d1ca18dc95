/*
 * Binds the header row's single label, so the list can set its title.
 */
#include "challenge/QWJ_Section_UnitCell.h"

#include "platform/uikit/Outlets.h"
#include "platform/uikit/UILabel.h"

const Outlets& QWJ_Section_UnitCell::outlets() {
    static const Outlets table = {outlet("titleLab", &QWJ_Section_UnitCell::titleLab)};
    return table;
}
