/*
 * Adds the paper count label and the star image to the base row's outlets and names the record
 * keys for the weekly chart's totals.
 */
#include "challenge/QWJ_XJOrderCell.h"

#include "platform/uikit/Outlets.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

const Outlets& QWJ_XJOrderCell::outlets() {
    using T = QWJ_XJOrderCell;
    static const Outlets table(
        QWJ_OrderCell::outlets(),
        {outlet("countNumLab", &T::countNumLab), outlet("starImageView", &T::starImageView)});
    return table;
}

QWJ_OrderCell::Fields QWJ_XJOrderCell::fields() const {
    return {"TOTALPNUM", "TOTALSCORE", "TOTALTIME", true};
}
