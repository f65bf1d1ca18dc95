#pragma once

#include <memory>
#include <string>

#include "app/FLViewController.h"
#include "challenge/UserProfileTaker.h"
#include "platform/foundation/Property.h"
#include "service/ApiDelegate.h"

class UIButton;
class UITextField;

// The nickname and mobile-number change: checks the input, saves both with the service and
// hands the new values back to the home screen through the session.
class NCXGViewController : public FLViewController,
                           public UserProfileTaker,
                           public ApiDelegate,
                           public ApiErrorDelegate {
  public:
    NCXGViewController();

    const std::string& userName() const { return userName_; }
    void setUserName(const std::string& userName) override { userName_ = userName; }
    const std::string& phoneNum() const { return phoneNum_; }
    void setPhoneNum(const std::string& phoneNum) override { phoneNum_ = phoneNum; }

    static bool isMobileNumber(const std::string& text);

    const Outlets& outlets() override;
    void viewDidLoad() override;
    void touchesBegan(const UITouches& touches, const UIEvent* event) override;

    void finishbuttonpressed(const id& sender);
    void cancelbuttonpressed(const id& sender);

    void loaded(const json& payload, const std::string& tag) override;
    void error(const std::string& message) override;

    // Outlets.
    std::shared_ptr<UITextField> nicknametextfield;
    std::weak_ptr<UITextField> phoneNumTextField;
    std::shared_ptr<UIView> TopView;
    std::shared_ptr<UIView> SecondView;
    std::weak_ptr<UIView> thirdView;
    std::shared_ptr<UIButton> cancelbutton;
    std::shared_ptr<UIButton> finishbutton;

  private:
    void endEditing();
    // The check that fails first, as its message; empty when the input may be saved.
    std::string inputProblem() const;

    std::string userName_;
    std::string phoneNum_;
    std::string namestr;
    std::string phonenum;
};
