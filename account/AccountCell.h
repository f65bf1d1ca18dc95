#pragma once

#include <memory>

#include "platform/foundation/Json.h"
#include "platform/foundation/Property.h"
#include "platform/uikit/UITableViewCell.h"

class Timer;
class UIButton;
class UILabel;

// One platform account of the lookup: name and account, a button that asks for the password
// by SMS and then rests while the row's wait counts down, and a button that signs in with it.
class AccountCell : public UITableViewCell {
  public:
    using UITableViewCell::UITableViewCell;
    ~AccountCell() override;

    QW_PROPERTY(int, indexpath, setIndexpath)
    // The screen, held weakly: a row does not keep its list alive.
    std::shared_ptr<NSObject> passwordDelegate() const { return passwordDelegate_.lock(); }
    void setPasswordDelegate(const std::shared_ptr<NSObject>& delegate) {
        passwordDelegate_ = delegate;
    }

    const Outlets& outlets() override;

    void getPasswordbtnPressed(const id& sender);
    void usethisAccountLogin(const id& sender);
    // Counts the row's wait down from its "resttime".
    void setTimeCountToDown(const json& row);
    void TimeRest();
    // Ends a running countdown and shows the button.
    void stopCountdown();

    int beginingtime() const { return beginingtime_; }
    const std::shared_ptr<UILabel>& timeLab() const { return timeLab_; }

    // Outlets.
    std::shared_ptr<UILabel> nameLab;
    std::shared_ptr<UILabel> accountLab;
    std::shared_ptr<UIButton> getpasswordbtn;

  private:
    template <class Call>
    void tellDelegate(Call call);

    std::weak_ptr<NSObject> passwordDelegate_;
    int beginingtime_ = 0;
    std::shared_ptr<Timer> myTimer;
    std::shared_ptr<UILabel> timeLab_;
    json tapdict;
};
