/*
 * Declares a form that acts as its own service, chooser, text field and alert delegate, so the
 * sign-up runs through callbacks on one object. What is chosen in the popover is kept in the three
 * JSON records and in the button titles, and the typed text stays in the fields until it is sent.
 * The form owns its popover, while the chooser refers back to the form weakly, so the two do not
 * keep each other alive.
 */
#pragma once

#include <memory>
#include <string>

#include "account/QWJ_Select_ViewController.h"
#include "app/FLViewController.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UIAlertViewDelegate.h"
#include "platform/uikit/UITextFieldDelegate.h"
#include "service/ApiDelegate.h"

// The select header is included in full because the form derives from its delegate type; for these
// types a name is enough, as they are held by shared_ptr or passed by reference.
class PopoverController;
class UIButton;
class UILabel;
class UITextField;
class UIView;

// The challenge sign-up form: province, city and district from the service (the district
// brings the default study number, which becomes the account), nickname, password, mobile,
// grade, class and sex, then "student.reg". No screen opens it; whoever pushes it can.
class QWJ_SingUp_ViewController : public FLViewController,
                                  public ApiDelegate,
                                  public ApiErrorDelegate,
                                  public QWJ_Select_ViewControllerDelegate,
                                  public UITextFieldDelegate::DidBeginEditing,
                                  public UITextFieldDelegate::DidEndEditing,
                                  public UIAlertViewDelegate::WillPresent,
                                  public UIAlertViewDelegate::ClickedButton {
  public:
    QWJ_SingUp_ViewController();

    const Outlets& outlets() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void touchesBegan(const UITouches& touches, const UIEvent* event) override;

    void backBtn(const id& sender);
    void selectBtn(const id& sender);
    void sexSelectBtn(const id& sender);
    void singUpBtn(const id& sender);

    void popoverViewDisplay(const std::shared_ptr<UIButton>& anchor);
    void mySelectBtn(const json& record) override;
    // Static, as the answer depends on the text alone.
    static bool isMobileNumber(const std::string& text);
    void textFieldDismiss();

    void loaded(const json& payload, const std::string& tag) override;
    void error(const std::string& message) override;
    void keyboardWillShow(const Notification& notification);
    void keyboardWillHide(const Notification& notification);
    void willPresentAlertView(const std::shared_ptr<UIAlertView>& alertView) override;
    void clickedButtonAtIndex(const std::shared_ptr<UIAlertView>& alertView, int index) override;
    void textFieldDidBeginEditing(const std::shared_ptr<UITextField>& textField) override;
    void textFieldDidEndEditing(const std::shared_ptr<UITextField>& textField) override;

    bool isBoy() const { return isBoy_; }
    const std::shared_ptr<PopoverController>& myPopover() const { return myPopover_; }

    // Outlets.
    std::shared_ptr<UITextField> nichengTextView;
    std::shared_ptr<UITextField> pwdTextView;
    std::shared_ptr<UITextField> phoneTextView;
    std::shared_ptr<UITextField> studyNumTextView;
    std::shared_ptr<UIView> view_1;
    std::shared_ptr<UIView> view_2;
    std::shared_ptr<UIButton> provinceBtn;
    std::shared_ptr<UIButton> cityBtn;
    std::shared_ptr<UIButton> areasBtn;
    std::shared_ptr<UIButton> gradeBtn;
    std::shared_ptr<UIButton> classBtn;
    std::shared_ptr<UIButton> boyBtn;
    std::shared_ptr<UIButton> girlBtn;
    // Named apart from its outlet because singUpBtn is already the action method.
    std::shared_ptr<UIButton> singUpButton;  // outlet "singUpBtn"
    std::shared_ptr<UIView> shiPeiView_1;
    std::shared_ptr<UIView> shiPeiView_2;
    std::shared_ptr<UIView> shiPeiView_3;
    std::shared_ptr<UIView> shiPeiView_4;
    std::shared_ptr<UIView> shiPeiView_5;
    std::shared_ptr<UILabel> shiPeiGradeLab;
    std::shared_ptr<UILabel> shiPeiClassLab;
    std::shared_ptr<UILabel> shiPeiSelectDQLab;

  private:
    void layoutTallScreen(bool systemSeven);
    // Does nothing unless the session holds a handed-over account id.
    void adoptHandOver();
    void askForAreas(const std::string& tag, const std::string& parent, const std::string& type);
    void showChooser(int selectType, const std::shared_ptr<UIButton>& anchor);
    void submit();
    // The message of the first check the form fails, or empty when it may be sent.
    std::string firstFailure() const;
    void say(const std::string& text);

    // Whole records as the chooser reported them, since the next query needs the AREACODE and not
    // the name on the button; areasDic also supplies the area code for the registration.
    json proviceDic;
    json cityDic;
    json areasDic;
    // Boy is the default until a sex button or a handed-over account says otherwise.
    bool isBoy_ = true;
    // Resting frame of view_1, taken once after layout; reading it again while the keyboard is up
    // would make the raised position permanent.
    CGRect rect;
    std::shared_ptr<PopoverController> myPopover_;
    // The list kind of the chooser now shown; its report is read by this kind.
    int shownType_ = 0;
};
