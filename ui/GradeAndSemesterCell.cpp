/*
 * Ties the outlet name GandSname to its member through a table built once.
 */
#include "ui/GradeAndSemesterCell.h"

#include "platform/uikit/Outlets.h"
#include "platform/uikit/UILabel.h"

const Outlets& GradeAndSemesterCell::outlets() {
    static const Outlets table = {outlet("GandSname", &GradeAndSemesterCell::GandSname)};
    return table;
}
