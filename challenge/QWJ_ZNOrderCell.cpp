/*
 * Adds the paper count label to the base row's outlets and names the record keys of the group
 * ranking.
 */
#include "challenge/QWJ_ZNOrderCell.h"

#include "platform/uikit/Outlets.h"
#include "platform/uikit/UILabel.h"

const Outlets& QWJ_ZNOrderCell::outlets() {
    using T = QWJ_ZNOrderCell;
    static const Outlets table(QWJ_OrderCell::outlets(), {outlet("countNumLab", &T::countNumLab)});
    return table;
}

QWJ_OrderCell::Fields QWJ_ZNOrderCell::fields() const {
    return {"PAPERNUM", "TOTALSCORE", "TOTALTIME", false};
}
