/*
 * Fills one ranking row from its record. update() asks the concrete cell's fields() which keys to
 * read, then writes the rank, the nickname, the score and the time; the count and the stars follow
 * only when fields() names them. A label that is not connected is passed over.
 */
#include "challenge/QWJ_OrderCell.h"

#include "platform/uikit/Outlets.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "util/DictionaryUtility.h"

namespace {

void show(const std::shared_ptr<UILabel>& label, const std::string& text) {
    if (label) label->setText(text);
}

}  // namespace

const Outlets& QWJ_OrderCell::outlets() {
    using T = QWJ_OrderCell;
    static const Outlets table = {
        outlet("orderLab", &T::orderLab),
        outlet("nameLab", &T::nameLab),
        outlet("scoreLab", &T::scoreLab),
        outlet("timeLab", &T::timeLab),
    };
    return table;
}

std::string QWJ_OrderCell::starImageName(const json& row) {
    // The range check keeps the name within 0 to 5 stars: level 3 gives "qw_3星.png", level 6 gives
    // "qw_0星.png".
    const int level = intForKey(row, "NLEVEL");
    if (level < 1 || level > 5) return "qw_0星.png";
    return "qw_" + std::to_string(level) + "星.png";
}

void QWJ_OrderCell::update(const json& row, const std::shared_ptr<FLViewController>&, int order) {
    const Fields shown = fields();
    show(orderLab, std::to_string(order));
    show(nameLab, textForKey(row, "NICKNAME"));
    if (shown.count) show(countNumLab, textForKey(row, shown.count));
    show(scoreLab, textForKey(row, shown.score));
    const std::string time = textForKey(row, shown.time);
    // An empty time stays empty rather than showing a lone unit; "42" becomes "42 s".
    show(timeLab, time.empty() ? time : time + " s");
    if (shown.stars && starImageView)
        starImageView->setImage(UIImage::imageNamed(starImageName(row)));
}
