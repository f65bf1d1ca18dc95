#include "account/AccountCell.h"

#include "account/GetAccountPasswordDelegate.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Timer.h"
#include "platform/uikit/Outlets.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "util/DictionaryUtility.h"

AccountCell::~AccountCell() {
    if (myTimer) myTimer->invalidate();
}

const Outlets& AccountCell::outlets() {
    using T = AccountCell;
    static const Outlets table = {
        outlet("nameLab", &T::nameLab),
        outlet("accountLab", &T::accountLab),
        outlet("getpasswordbtn", &T::getpasswordbtn),
        action("getPasswordbtnPressed:", &T::getPasswordbtnPressed),
        action("usethisAccountLogin:", &T::usethisAccountLogin),
    };
    return table;
}

template <class Call>
void AccountCell::tellDelegate(Call call) {
    auto owner = passwordDelegate_.lock();
    // The lock keeps the screen alive during the call. If it is gone or lacks the interface, the
    // call is skipped.
    if (auto* delegate = dynamic_cast<GetAccountPasswordDelegate*>(owner.get())) call(*delegate);
}

void AccountCell::getPasswordbtnPressed(const id&) {
    tellDelegate([this](GetAccountPasswordDelegate& d) { d.getAccountPassword(indexpath_); });
}

void AccountCell::usethisAccountLogin(const id&) {
    tellDelegate([this](GetAccountPasswordDelegate& d) { d.LoginByUseingThisAccount(indexpath_); });
}

void AccountCell::setTimeCountToDown(const json& row) {
    stopCountdown();
    tapdict = row;
    beginingtime_ = static_cast<int>(Text::intValue(textForKey(row, "resttime")));
    timeLab_ = std::make_shared<UILabel>(CGRect{{255, 12}, {60, 40}});
    timeLab_->setNumberOfLines(0);
    timeLab_->setFont(UIFont::systemFontOfSize(14));
    timeLab_->setTextColor(UIColor::colorWithWhite(0.45, 1));
    timeLab_->setHidden(true);
    // Beside the views of the interface file, which lie over the content view.
    addSubview(timeLab_);
    std::weak_ptr<AccountCell> weak = self<AccountCell>();
    myTimer = Timer::scheduled(1.0, true, [weak](Timer& timer) {
        if (auto cell = weak.lock())
            cell->TimeRest();
        else
            timer.invalidate();
    });
}

// With its screen gone there is nothing left to count for. The row keeps the seconds left after
// the tick, so that a cell that shows it later ends the wait on time.
void AccountCell::TimeRest() {
    if (!passwordDelegate_.lock()) return stopCountdown();
    // A "resttime" of 3 reports 2, 1 and 0. The label shows 2 and 1; at 0 the button returns,
    // after the screen has been told.
    beginingtime_ -= 1;
    const int left = beginingtime_;
    tellDelegate([this, left](GetAccountPasswordDelegate& d) {
        d.realTimeTransmissiondata(indexpath_, left);
    });
    if (beginingtime_ <= 0) return stopCountdown();
    if (getpasswordbtn) getpasswordbtn->setHidden(true);
    timeLab_->setHidden(false);
    timeLab_->setText("重新获取\n   " + std::to_string(beginingtime_) + "秒");
}

void AccountCell::stopCountdown() {
    if (myTimer) myTimer->invalidate();
    myTimer.reset();
    if (timeLab_) timeLab_->removeFromSuperview();
    timeLab_.reset();
    if (getpasswordbtn) getpasswordbtn->setHidden(false);
}
