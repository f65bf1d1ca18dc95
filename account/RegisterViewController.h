#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/FLViewController.h"
#include "platform/net/HttpClient.h"
#include "platform/uikit/Geometry.h"
#include "platform/uikit/UIAlertViewDelegate.h"
#include "platform/uikit/UITextFieldDelegate.h"
#include "ui/MenuDelegate.h"

class HttpTask;
struct HttpResponse;
class Menu;
class PopoverController;
class UIButton;
class UILabel;
class UITextField;
struct Notification;

// A new learning-platform account for the mobile number of the lookup: name, grade and a
// password typed twice, checked by the password rule; the new account goes to a new sign-in
// screen.
class RegisterViewController : public FLViewController,
                               public MenuDelegate,
                               public UIAlertViewDelegate::ClickedButton,
                               public UITextFieldDelegate::ShouldChangeCharacters,
                               public UITextFieldDelegate::DidEndEditing {
  public:
    RegisterViewController();
    ~RegisterViewController() override;

    // 6 to 16 ASCII letters and digits, not all of one kind, no two equal neighbours.
    static bool isCorrectPassword(const std::string& text);

    const Outlets& outlets() override;
    void viewDidLoad() override;
    void touchesBegan(const UITouches& touches, const UIEvent* event) override;

    bool shouldChangeCharactersInRange(const std::shared_ptr<UITextField>& textField, NSRange range,
                                       const std::string& text) override;
    void textFieldDidEndEditing(const std::shared_ptr<UITextField>& textField) override;
    void gradebuttonpressed(const id& sender);
    void ClickFunctionModule(int row, int category) override;
    void ensurebuttonpressed(const id& sender);
    void backbtn(const id& sender);
    void keyboardWillShow(const Notification& notification);
    void keyboardWillHide(const Notification& notification);
    void clickedButtonAtIndex(const std::shared_ptr<UIAlertView>& alertView, int index) override;

    const std::string& gradeStr() const { return gradeStr_; }
    const std::string& newAccount() const { return newAccount_; }
    const std::shared_ptr<PopoverController>& myPopover() const { return myPopover_; }
    const std::shared_ptr<Menu>& MenuView() const { return MenuView_; }

    // Outlets.
    std::shared_ptr<UITextField> nameTextField;
    std::shared_ptr<UIButton> gradebutton;
    std::shared_ptr<UITextField> loginPassword;
    std::shared_ptr<UITextField> ensurePassword;
    std::shared_ptr<UILabel> titleLab;
    std::shared_ptr<UIButton> backbtn_;
    std::shared_ptr<UIView> MiddleView;
    std::shared_ptr<UIView> BottomView;

  private:
    void endEditing();
    // The check of the form that fails first, with its message offset; empty when none.
    std::pair<std::string, double> formProblem() const;
    void send();
    void answered(const HttpResponse& response);

    HttpClient client_;
    std::shared_ptr<HttpTask> ensureRequest;
    unsigned long sent_ = 0;
    std::shared_ptr<Menu> MenuView_;
    std::shared_ptr<PopoverController> myPopover_;
    std::vector<std::string> gradeArr;
    std::string gradeStr_ = "1";
    bool isLoginPasswordInvalid = false;
    bool isEnsurePasswordInvalid = false;
    bool checking_ = false;
    std::string newAccount_;
    CGRect rect, rect1, rect2;
};
