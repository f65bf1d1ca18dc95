#include "account/RegisterViewController.h"

#include "account/QWJDS_Login_ViewController.h"
#include "app/AppDelegate.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RegexPredicate.h"
#include "platform/foundation/Text.h"
#include "platform/kit/PopoverController.h"
#include "platform/kit/PopoverView.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/HttpTask.h"
#include "platform/uikit/Keyboard.h"
#include "platform/uikit/Outlets.h"
#include "platform/uikit/TextUnits.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITextField.h"
#include "service/SingleSignOnRequest.h"
#include "ui/Menu.h"
#include "util/DictionaryUtility.h"

namespace {

// Counted in UTF-16 units, so a character outside the basic plane, such as an emoji, uses two of
// the ten.
constexpr std::size_t kNameLimit = 10;

bool belowSeven() {
    return !UIDevice::currentDevice()->isSystemAtLeast(7.0);
}

// A field that was not connected reads as empty text, so formProblem reports it as not filled in
// instead of dereferencing null.
std::string textOf(const std::shared_ptr<UITextField>& field) {
    return field ? field->text() : std::string();
}

}  // namespace

RegisterViewController::RegisterViewController()
    : FLViewController("RegisterViewController"),
      client_("", SingleSignOnRequest::accountOptions()) {}

// The observers are registered under this raw pointer, so they have to go before the address can
// belong to another object.
RegisterViewController::~RegisterViewController() {
    NotificationCenter::defaultCenter().removeObserver(this);
}

// The pattern settles length, alphabet and the mix of kinds; the loop then compares each character
// with the one before it. "abc123" passes both steps, "123456" fails the first lookahead, and
// "aab123" matches the pattern but is refused at index 1.
bool RegisterViewController::isCorrectPassword(const std::string& text) {
    static const RegexPredicate rule("^(?![0-9]+$)(?![a-zA-Z]+$)[0-9A-Za-z]{6,16}$");
    if (!rule.evaluate(text)) return false;
    for (size_t i = 1; i < text.size(); ++i)
        if (text[i] == text[i - 1]) return false;
    return true;
}

const Outlets& RegisterViewController::outlets() {
    using T = RegisterViewController;
    // Built once and shared by all instances, which is why it holds member pointers and no
    // objects. The strings are the names used for connecting, so renaming a member leaves its
    // string as it is. "backbtn" connects the button itself, while "backbtn:" is the action it
    // sends.
    static const Outlets table = {
        outlet("nameTextField", &T::nameTextField),
        outlet("gradebutton", &T::gradebutton),
        outlet("loginPassword", &T::loginPassword),
        outlet("ensurePassword", &T::ensurePassword),
        outlet("titleLab", &T::titleLab),
        outlet("backbtn", &T::backbtn_),
        outlet("MiddleView", &T::MiddleView),
        outlet("BottomView", &T::BottomView),
        action("gradebuttonpressed:", &T::gradebuttonpressed),
        action("ensurebuttonpressed:", &T::ensurebuttonpressed),
        action("backbtn:", &T::backbtn),
    };
    return table;
}

void RegisterViewController::viewDidLoad() {
    FLViewController::viewDidLoad();
    for (const auto& field : {nameTextField, loginPassword, ensurePassword})
        if (field) field->setDelegate(self<NSObject>());
    // This is a copy of the table AppDelegate fills at launch; ClickFunctionModule uses it for
    // both the bounds check and the button title.
    gradeArr = AppDelegate::shared()->qw_gradeArray();
    // The shift comes before the frames are stored, so rect already holds the lowered position and
    // hiding the keyboard returns there.
    if (isTallScreen()) moveDown(MiddleView, 40);
    if (MiddleView) rect = MiddleView->frame();
    if (titleLab) rect1 = titleLab->frame();
    if (backbtn_) rect2 = backbtn_->frame();
    // The observer blocks hold the screen weakly; a strong pointer would let the notification
    // center keep it alive, and the destructor that removes the observers would not run.
    std::weak_ptr<RegisterViewController> weak = self<RegisterViewController>();
    auto& center = NotificationCenter::defaultCenter();
    center.addObserver(this, Keyboard::kWillShow, nullptr, [weak](const Notification& note) {
        if (auto screen = weak.lock()) screen->keyboardWillShow(note);
    });
    center.addObserver(this, Keyboard::kWillHide, nullptr, [weak](const Notification& note) {
        if (auto screen = weak.lock()) screen->keyboardWillHide(note);
    });
    gradeStr_ = "1";
}

void RegisterViewController::touchesBegan(const UITouches&, const UIEvent*) {
    endEditing();
}

void RegisterViewController::endEditing() {
    for (const auto& field : {nameTextField, loginPassword, ensurePassword})
        if (field) field->resignFirstResponder();
}

// Works out the length the name would have after the edit and refuses the edit if it exceeds the
// limit. With 9 units typed, replacing 2 by 3 gives 9 - 2 + 3 = 10 and is allowed; adding 2 gives
// 11, which shows the message and leaves the text unchanged. The password fields are not limited
// here.
bool RegisterViewController::shouldChangeCharactersInRange(
    const std::shared_ptr<UITextField>& textField, NSRange range, const std::string& text) {
    if (textField != nameTextField) return true;
    const std::size_t after =
        TextUnits::utf16Length(textField->text()) - range.length + TextUnits::utf16Length(text);
    if (after <= kNameLimit) return true;
    showMessage("输入的名字长度不超过10个", -50);
    return false;
}

// Checks the field that was just left. The confirmation is compared only when both passwords have
// text, so a half-filled form raises no mismatch message.
void RegisterViewController::textFieldDidEndEditing(const std::shared_ptr<UITextField>& textField) {
    // Ending the others' editing ends here again; one check at a time.
    if (checking_) return;
    checking_ = true;
    endEditing();
    checking_ = false;
    const std::string login = textOf(loginPassword);
    if (textField == loginPassword && !login.empty()) {
        isLoginPasswordInvalid = !isCorrectPassword(login);
        if (isLoginPasswordInvalid) return showMessage("输入的密码不符合规则", 10);
    }
    const std::string ensure = textOf(ensurePassword);
    if (textField != ensurePassword || ensure.empty() || login.empty()) return;
    if (login != ensure) return showMessage("登录密码与确认密码不一致", 10);
    // The two texts are equal at this point, so the verdict on the first password holds for the
    // confirmation and the rule need not run again.
    isEnsurePasswordInvalid = isLoginPasswordInvalid;
    if (isEnsurePasswordInvalid) showMessage("输入的确认密码不符合规则", 10);
}

// Builds a new menu for each press and shows it in a popover beside the grade button. The choice
// comes back through ClickFunctionModule.
void RegisterViewController::gradebuttonpressed(const id&) {
    endEditing();
    MenuView_ = std::make_shared<Menu>(CGRect{{175, 64}, {140, 200}});
    MenuView_->setDelegate(self<NSObject>());
    MenuView_->initGradeArr();
    MenuView_->layer().masksToBounds = true;
    MenuView_->layer().cornerRadius = 5;
    view()->addSubview(MenuView_);
    // The previous popover is closed without animation before its pointer is replaced, so two are
    // not left on screen.
    if (myPopover_) myPopover_->dismissPopoverAnimated(false);
    myPopover_ = std::make_shared<PopoverController>(MenuView_);
    myPopover_->setCornerRadius(2);
    myPopover_->setBaseColor(UIColor::colorWithRed(0.6, 0.4, 0.2, 1));
    myPopover_->setGradient(false);
    if (!gradebutton) return;
    CGRect from = gradebutton->frame();
    from.origin.x -= 20;
    // The button's frame is relative to its container, while the popover is placed in the screen's
    // view; without the conversion the arrow would miss whenever MiddleView is not at the origin.
    if (MiddleView) from = MiddleView->convertRectToView(from, view().get());
    myPopover_->presentPopoverFromRect(from, view(), PopoverArrowDirection::Any, true);
}

// The popover closes even for a row outside the table, which otherwise changes nothing. Rows count
// from 0 and grade codes from 1: row 2 stores "3" and shows the third title, "三年级".
void RegisterViewController::ClickFunctionModule(int row, int) {
    if (myPopover_) myPopover_->dismissPopoverAnimated(true);
    if (row < 0 || row >= static_cast<int>(gradeArr.size())) return;
    gradeStr_ = std::to_string(row + 1);
    if (!gradebutton) return;
    gradebutton->setTitle(gradeArr[row], UIControlState::Normal);
    gradebutton->setTitleColor(UIColor::blackColor(), UIControlState::Normal);
}

// The order decides which message is shown when several checks fail: stored rule verdicts first,
// then empty fields from top to bottom, then the mismatch.
std::pair<std::string, double> RegisterViewController::formProblem() const {
    if (isLoginPasswordInvalid) return {"登录密码不符合规则，请先修改", 10};
    if (isEnsurePasswordInvalid) return {"确认密码不符合规则，请先修改", 10};
    if (textOf(nameTextField).empty()) return {"请输入用户名", 100};
    if (textOf(loginPassword).empty()) return {"请输入登录密码", 100};
    if (textOf(ensurePassword).empty()) return {"请输入确认密码", 100};
    if (textOf(loginPassword) != textOf(ensurePassword)) return {"确认密码与登录密码不一致", 100};
    return {"", 0};
}

void RegisterViewController::ensurebuttonpressed(const id&) {
    // Ending the active field runs textFieldDidEndEditing, which refreshes the flags that
    // formProblem reads next.
    endEditing();
    auto [problem, offset] = formProblem();
    if (!problem.empty()) return showMessage(problem, offset);
    showLoding();
    send();
}

// Posts the form for the mobile number held by AppDelegate, which the account lookup sets after a
// successful answer. The grade goes out as its code, not its title.
void RegisterViewController::send() {
    HttpFields fields = SingleSignOnRequest::fields("user.app.userreg",
                                                    {{"mobile", AppDelegate::shared()->mobile()}},
                                                    {{"gradecode", gradeStr_},
                                                     {"truename", textOf(nameTextField)},
                                                     {"loginpwd", textOf(loginPassword)},
                                                     {"usertype", "2"}});
    // Numbers each post so that an overtaken answer is not read. If post 2 leaves before answer 1
    // arrives, sent_ is 2 and answer 1 only closes the loading view.
    const unsigned long serial = ++sent_;
    std::weak_ptr<RegisterViewController> weak = self<RegisterViewController>();
    ensureRequest = client_.postForm(
        SingleSignOnRequest::endpoint(true), fields,
        [weak, serial](const HttpResponse& response) {
            auto screen = weak.lock();
            if (!screen) return;
            screen->closeLoding();
            if (screen->sent_ == serial) screen->answered(response);
        },
        [weak](const HttpResponse&) {
            auto screen = weak.lock();
            if (!screen) return;
            screen->closeLoding();
            screen->showMessage("网络连接有误，请稍后重试！", 100);
        });
}

// A refusal or an answer that is not JSON shows nothing; the form stays filled in.
void RegisterViewController::answered(const HttpResponse& response) {
    const json* answer = response.parsed.get();
    if (!answer || !answer->is_object()) return;
    const json* code = objectForKeyNotNull(*answer, "retCode");
    const json* created = objectForKeyNotNull(*answer, "retObj");
    if (!code || Text::intValue(*code) != 0 || !created || !created->is_array() || created->empty())
        return;
    newAccount_ = textForKey((*created)[0], "studycode");
    auto alert = std::make_shared<UIAlertView>(
        "注册成功", "您注册获取的账号为:" + newAccount_ + "，快用该账号去登录吧。",
        self<NSObject>(), "确定");
    alert->show();
}

// Index 0 is the alert's "确定" button. The account is stored in AppDelegate before the sign-in
// screen is created, so it is available from that screen's first step.
void RegisterViewController::clickedButtonAtIndex(const std::shared_ptr<UIAlertView>&, int index) {
    if (index != 0) return;
    auto app = AppDelegate::shared();
    app->setIsLoginFromRegister(true);
    app->setGettingAccountByRegister(newAccount_);
    auto signIn = std::make_shared<QWJDS_Login_ViewController>();
    signIn->initWithNibName("QWJDS_Login_ViewController");
    if (auto navigation = navigationController()) navigation->pushViewController(signIn, true);
}

void RegisterViewController::backbtn(const id&) {
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void RegisterViewController::keyboardWillShow(const Notification& notification) {
    // The keyboard's end frame is converted from window coordinates into this view's, because the
    // arithmetic below uses the view's own height.
    const CGRect keyboard =
        view()->convertRectFromView(Keyboard::endFrame(notification.userInfo), nullptr);
    const bool old = belowSeven();
    const double duration = Keyboard::duration(notification.userInfo);
    // The block captures locals by reference, so it has to run before this method returns.
    UIView::animateWithDuration(duration, [&] {
        if (MiddleView) {
            CGRect frame = MiddleView->frame();
            // Puts the bottom edge of MiddleView 20 points below the top of the keyboard, or 50
            // before system 7. With a view 568 high, a keyboard of 216 and a MiddleView of 300, y
            // is 568 - 216 - 300 + 20 = 72, or 102 on the older system.
            frame.origin.y = view()->bounds().size.height - keyboard.size.height -
                             frame.size.height + 20 + (old ? 30 : 0);
            MiddleView->setFrame(frame);
        }
        if (titleLab) {
            // Starts from the stored frame and not the current one, so a second show notification
            // without a hide in between does not move the label further.
            CGRect frame = rect1;
            frame.origin.y -= old ? 100 : 40;
            titleLab->setFrame(frame);
        }
        if (backbtn_) {
            CGRect frame = rect2;
            frame.origin.y -= 50;
            backbtn_->setFrame(frame);
        }
    });
}

void RegisterViewController::keyboardWillHide(const Notification& notification) {
    UIView::animateWithDuration(Keyboard::duration(notification.userInfo), [&] {
        if (MiddleView) MiddleView->setFrame(rect);
        if (titleLab) titleLab->setFrame(rect1);
        if (backbtn_) backbtn_->setFrame(rect2);
    });
}
