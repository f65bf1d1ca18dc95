/*
 * Names the score and time keys, with no count and no stars.
 */
#include "challenge/QWJ_SJOrderCell.h"

QWJ_OrderCell::Fields QWJ_SJOrderCell::fields() const {
    return {nullptr, "SCORE", "USETIME", false};
}
