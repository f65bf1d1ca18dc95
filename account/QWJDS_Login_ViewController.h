/*
 * Declares one object that is at once the view controller, the receiver of service replies and
 * errors, and the listener for alert buttons. Tap handlers and reply callbacks are separate
 * methods, so whatever one step leaves for a later one has to live in the two properties, the
 * outlets or the private fields. The outlets are shared pointers that start null and stay so until
 * something binds them.
 */
#pragma once

#include <memory>
#include <string>

#include "app/FLViewController.h"
#include "platform/foundation/Property.h"
#include "platform/foundation/PropertyList.h"
#include "platform/uikit/Geometry.h"
#include "platform/uikit/UIAlertViewDelegate.h"
#include "service/ApiDelegate.h"

// Names alone are enough here, since the header holds these types by shared_ptr or takes them by
// reference; a source file that calls their members needs the full headers.
class UIButton;
class UIImageView;
class UITextField;
struct Notification;

// The sign-in screen, root of the navigation stack: signs the pupil in by account and
// password, remembers the sign-in, signs in by itself when told to, completes the parent app's
// hand-over of an account, and opens the rules screen or the challenge home.
class QWJDS_Login_ViewController : public FLViewController,
                                   public ApiDelegate,
                                   public ApiErrorDelegate,
                                   public UIAlertViewDelegate::ClickedButton {
  public:
    QWJDS_Login_ViewController();
    ~QWJDS_Login_ViewController() override;

    QW_PROPERTY(bool, isQW_Remb_MM, setIsQW_Remb_MM)
    QW_PROPERTY(bool, isQW_AutoLogin, setIsQW_AutoLogin)

    const Outlets& outlets() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void touchesBegan(const UITouches& touches, const UIEvent* event) override;

    void login_btn(const id& sender);
    void rember_pwdBtn(const id& sender);
    void getPasswordbtnPressed(const id& sender);

    void keyboardWillShow(const Notification& notification);
    void keyboardWillHide(const Notification& notification);
    // Shakes the view sideways for half a second.
    void animateIncorrectMessage(const std::shared_ptr<UIView>& view);

    void loaded(const json& payload, const std::string& tag) override;
    void error(const std::string& message) override;
    void saveTokenInfoWithJXTCODE(const json& jxtcode, const json& token,
                                  const std::string& tokenTime);
    void tiaoZhuJiemian();
    void tiaoZhuCe();
    void clickedButtonAtIndex(const std::shared_ptr<UIAlertView>& alertView, int index) override;
    static std::filesystem::path getUserFilePath();

    // Outlets.
    std::shared_ptr<UIImageView> title_imageView;
    std::shared_ptr<UIView> login_backView;
    std::shared_ptr<UITextField> userName;
    std::shared_ptr<UITextField> userPwd;
    std::shared_ptr<UIButton> getPasswordbtn;
    // The trailing underscore keeps the outlet apart from the method rember_pwdBtn: a class cannot
    // have a data member and a member function of the same name.
    std::shared_ptr<UIButton> rember_pwdBtn_;

  private:
    void showCheckBox(bool ticked);
    void fillFromFile();
    void sendSignIn();
    void signedIn(const std::string& userid, const std::string& studeid);
    void routeAfterSignIn();
    // Screen cannot be deduced from the argument, so a caller has to name it, and the template's
    // body must be visible where it is instantiated.
    template <class Screen>
    void push(const char* nibName);
    void endEditing();
    void shakeStep(const std::shared_ptr<UIView>& view, size_t step);

    CGRect rect;
    PropertyList::Dictionary infodict;
};
