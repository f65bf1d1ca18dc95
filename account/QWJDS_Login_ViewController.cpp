#include "account/QWJDS_Login_ViewController.h"

#include <iterator>

#include "app/AppDelegate.h"
#include "challenge/QWJ_GZ_ViewController.h"
#include "challenge/QWJ_Main_ViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/kit/UsageStatistics.h"
#include "platform/uikit/InterfaceOwners.h"
#include "platform/uikit/Keyboard.h"
#include "platform/uikit/Outlets.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITextField.h"
#include "service/Api.h"
#include "service/WQAPIClient.h"
#include "util/DictionaryUtility.h"
#include "util/RememberedSignIn.h"

namespace {

constexpr const char* kPageName = "登录界面";
constexpr const char* kPlatformTag = "zzlog";
constexpr const char* kStudyNumberTag = "log";
constexpr const char* kAttendTag = "checkAttendChallenge";
constexpr const char* kHandOverTag = "jxtcode";
constexpr const char* kAccountLookup = "registerAndGetPasswordViewController";
constexpr double kMessageOffset = 100;
constexpr double kHandOverDelay = 1.0;
// Remembering was turned off but the stored password could not be removed yet.
constexpr const char* kPasswordNotRemoved = "本机保存的密码暂时无法删除，下次将再次删除。";
constexpr double kShakeStepDuration = 0.1;
// The shake's offsets, each from the untransformed place; the last puts the view back.
constexpr double kShakeOffsets[] = {-8, 8, -8, 8, 0};

std::string entry(const PropertyList::Dictionary& entries, const std::string& key) {
    // A missing key reads as an empty string, so a file without a user name leaves the field
    // blank.
    auto found = entries.find(key);
    return found == entries.end() ? std::string() : found->second;
}

std::string fieldText(const std::shared_ptr<UITextField>& field) {
    return field ? field->text() : std::string();
}

void setFieldText(const std::shared_ptr<UITextField>& field, const std::string& text) {
    if (field) field->setText(text);
}

// The tag under which the answer to a sign-in of the account is read: the same reading of the
// account that chooses the service method.
std::string signInTag(const std::string& account) {
    return Api::isPlatformAccount(account) ? kPlatformTag : kStudyNumberTag;
}

// A value of the answer for the user defaults: its text form, or null (removes the key) when
// it is missing or null.
json storedValue(const json& payload, const char* key) {
    const json* value = objectForKeyNotNull(payload, key);
    return value ? json(Text::textOf(*value)) : json();
}

}  // namespace

QWJDS_Login_ViewController::QWJDS_Login_ViewController()
    : FLViewController("QWJDS_Login_ViewController") {}

QWJDS_Login_ViewController::~QWJDS_Login_ViewController() {
    // The observers are registered under this raw pointer, so none may remain after destruction,
    // even if the screen never got as far as viewWillDisappear().
    NotificationCenter::defaultCenter().removeObserver(this);
}

const Outlets& QWJDS_Login_ViewController::outlets() {
    using T = QWJDS_Login_ViewController;
    static const Outlets table = {
        outlet("title_imageView", &T::title_imageView),
        outlet("login_backView", &T::login_backView),
        outlet("userName", &T::userName),
        outlet("userPwd", &T::userPwd),
        outlet("getPasswordbtn", &T::getPasswordbtn),
        outlet("rember_pwdBtn", &T::rember_pwdBtn_),
        action("login_btn:", &T::login_btn),
        action("rember_pwdBtn:", &T::rember_pwdBtn),
        action("getPasswordbtnPressed:", &T::getPasswordbtnPressed),
    };
    return table;
}

std::filesystem::path QWJDS_Login_ViewController::getUserFilePath() {
    return RememberedSignIn::file();
}

void QWJDS_Login_ViewController::viewDidLoad() {
    FLViewController::viewDidLoad();
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
    if (isTallScreen()) {
        moveDown(title_imageView, 35);
        moveDown(login_backView, 59);
    }
    const std::string handedOver = AppDelegate::shared()->jxuserid();
    // A waiting id starts a lookup of its study number; loaded() continues under kHandOverTag.
    if (!handedOver.empty()) {
        showLoding();
        Api::init(self<QWJDS_Login_ViewController>(), kHandOverTag)->jxtuser(handedOver);
    }
    // Recorded after the shift for tall screens, because keyboardWillHide() returns the panel to
    // exactly this place.
    if (login_backView) rect = login_backView->frame();
    if (getPasswordbtn) {
        ViewLayer& layer = getPasswordbtn->layer();
        layer.masksToBounds = true;
        layer.borderWidth = 1;
        layer.borderColor = UIColor::clearColor();
        layer.cornerRadius = 5;
    }
}

void QWJDS_Login_ViewController::viewWillAppear(bool animated) {
    FLViewController::viewWillAppear(animated);
    WQAPIClient::sharedClient()->invalidate();
    // Read anew at each appearance, before fillFromFile() uses it, so that a sign-in saved in the
    // meantime is seen.
    infodict = RememberedSignIn::read();
    auto app = AppDelegate::shared();
    if (app->isLoginFromRegister()) {
        // The flag works once: the next appearance goes back to the remembered sign-in.
        app->setIsLoginFromRegister(false);
        setFieldText(userName, app->GettingAccountByRegister());
        // signedIn() saves this flag, so a freshly registered account is not stored as an
        // automatic sign-in.
        isQW_AutoLogin_ = false;
        showCheckBox(false);
    } else {
        fillFromFile();
    }
    // The centre holds the screen weakly. The two observers are added at each appearance and
    // removed in viewWillDisappear(); without that pairing, every return to the screen would add
    // another set.
    std::weak_ptr<QWJDS_Login_ViewController> weak = self<QWJDS_Login_ViewController>();
    auto& center = NotificationCenter::defaultCenter();
    center.addObserver(this, Keyboard::kWillShow, nullptr, [weak](const Notification& note) {
        if (auto screen = weak.lock()) screen->keyboardWillShow(note);
    });
    center.addObserver(this, Keyboard::kWillHide, nullptr, [weak](const Notification& note) {
        if (auto screen = weak.lock()) screen->keyboardWillHide(note);
    });
}

// The remembered sign-in: automatic (sent at once, as the fields stand), remembered (fields
// filled) or none.
void QWJDS_Login_ViewController::fillFromFile() {
    const bool automatic = RememberedSignIn::isYes(infodict, "isAutoLogin");
    // Automatic sign-in includes remembering: with "isAutoLogin" yes and "isRememberMM" no, the
    // fields are still filled.
    if (!automatic && !RememberedSignIn::isYes(infodict, "isRememberMM")) {
        isQW_Remb_MM_ = false;
        showCheckBox(false);
        return;
    }
    isQW_Remb_MM_ = true;
    setFieldText(userName, entry(infodict, "username"));
    setFieldText(userPwd, RememberedSignIn::storedPassword(infodict));
    showCheckBox(true);
    if (!automatic) return;
    // Set before sending, because signedIn() writes it back and so keeps the next start automatic.
    isQW_AutoLogin_ = true;
    showLoding();
    sendSignIn();
}

void QWJDS_Login_ViewController::viewDidAppear(bool animated) {
    FLViewController::viewDidAppear(animated);
    UsageStatistics::shared().beginPage(kPageName);
}

void QWJDS_Login_ViewController::viewWillDisappear(bool animated) {
    FLViewController::viewWillDisappear(animated);
    // Removes only the keyboard observers; the destructor clears whatever else is registered.
    NotificationCenter::defaultCenter().removeObserver(this, Keyboard::kWillShow);
    NotificationCenter::defaultCenter().removeObserver(this, Keyboard::kWillHide);
}

void QWJDS_Login_ViewController::viewDidDisappear(bool animated) {
    FLViewController::viewDidDisappear(animated);
    UsageStatistics::shared().endPage(kPageName);
}

void QWJDS_Login_ViewController::touchesBegan(const UITouches&, const UIEvent*) {
    endEditing();
}

void QWJDS_Login_ViewController::endEditing() {
    if (userName) userName->resignFirstResponder();
    if (userPwd) userPwd->resignFirstResponder();
}

void QWJDS_Login_ViewController::showCheckBox(bool ticked) {
    if (!rember_pwdBtn_) return;
    // This only draws the box. The caller keeps isQW_Remb_MM_ in step.
    rember_pwdBtn_->setBackgroundImage(
        UIImage::imageNamed(ticked ? "login_selected.png" : "login_noselected.png"),
        UIControlState::Normal);
}

void QWJDS_Login_ViewController::rember_pwdBtn(const id&) {
    // The choice reaches the file only with the next accepted sign-in, through signedIn().
    isQW_Remb_MM_ = !isQW_Remb_MM_;
    showCheckBox(isQW_Remb_MM_);
}

void QWJDS_Login_ViewController::getPasswordbtnPressed(const id&) {
    // The screen is created by its name, so its class need not be known here. If nothing comes
    // back, or something that is not a view controller, the tap does nothing.
    auto lookup =
        std::dynamic_pointer_cast<UIViewController>(InterfaceOwners::make(kAccountLookup));
    auto navigation = navigationController();
    if (!lookup || !navigation) return;
    lookup->initWithNibName(kAccountLookup);
    navigation->pushViewController(lookup, true);
}

void QWJDS_Login_ViewController::login_btn(const id&) {
    endEditing();
    // The stripped copies serve the check alone; sendSignIn() reads the fields again.
    const std::string account = Text::removingSpaces(fieldText(userName));
    const std::string password = Text::removingSpaces(fieldText(userPwd));
    // One message at a time, the account's first. A filled account with a password of spaces alone
    // asks for the password; an empty string means that nothing is missing.
    const char* missing = account.empty() ? "请输入账户！" : password.empty() ? "请输入密码！" : "";
    if (*missing) {
        animateIncorrectMessage(login_backView);
        showMessage(missing, kMessageOffset);
        return;
    }
    showLoding();
    sendSignIn();
}

// The fields as they stand, blanks included.
void QWJDS_Login_ViewController::sendSignIn() {
    const std::string account = fieldText(userName);
    Api::init(self<QWJDS_Login_ViewController>(), signInTag(account))
        ->userLogin(account, fieldText(userPwd));
}

void QWJDS_Login_ViewController::animateIncorrectMessage(const std::shared_ptr<UIView>& view) {
    if (view) shakeStep(view, 0);
}

void QWJDS_Login_ViewController::shakeStep(const std::shared_ptr<UIView>& view, size_t step) {
    // Ends the chain: steps 0 to 4 move the view to -8, 8, -8, 8 and 0 at 0.1 seconds each, half a
    // second in all, and step 5 stops here.
    if (step >= std::size(kShakeOffsets)) return;
    std::weak_ptr<QWJDS_Login_ViewController> weak = self<QWJDS_Login_ViewController>();
    UIView::animateWithDuration(
        kShakeStepDuration,
        [&] { view->setTransform(CGAffineTransform::translation(kShakeOffsets[step], 0)); },
        [weak, view, step](bool) {
            // The next step starts when the previous one has finished. This block runs later, so
            // it holds its own copies; the view is kept alive until then, the screen is not.
            if (auto screen = weak.lock()) screen->shakeStep(view, step + 1);
        });
}

void QWJDS_Login_ViewController::keyboardWillShow(const Notification& notification) {
    if (!login_backView) return;
    // The keyboard's frame is converted into this view's coordinates before its height is compared
    // with the view's.
    CGRect keyboard =
        view()->convertRectFromView(Keyboard::endFrame(notification.userInfo), nullptr);
    CGRect frame = login_backView->frame();
    // Sets the panel right on top of the keyboard: with a view 568 high, a keyboard of 216 and a
    // panel of 200, y is 152 and the panel ends at 352.
    frame.origin.y = view()->bounds().size.height - keyboard.size.height - frame.size.height;
    auto panel = login_backView;
    UIView::animateWithDuration(Keyboard::duration(notification.userInfo),
                                [&] { panel->setFrame(frame); });
}

void QWJDS_Login_ViewController::keyboardWillHide(const Notification& notification) {
    if (!login_backView) return;
    auto panel = login_backView;
    // The recorded place is used, not the one before the keyboard came: that notification can
    // arrive several times in a row, when the panel has already moved.
    const CGRect home = rect;
    UIView::animateWithDuration(Keyboard::duration(notification.userInfo),
                                [&] { panel->setFrame(home); });
}

void QWJDS_Login_ViewController::saveTokenInfoWithJXTCODE(const json& jxtcode, const json& token,
                                                          const std::string& tokenTime) {
    auto& defaults = UserDefaults::standard();
    defaults.set("JXTCODE", jxtcode);
    defaults.set("TOKEN", token);
    defaults.set("TOKENTIME", tokenTime);
    defaults.synchronize();
}

void QWJDS_Login_ViewController::loaded(const json& payload, const std::string& tag) {
    closeLoding();
    if (tag == kPlatformTag || tag == kStudyNumberTag) {
        // Stored before the answer is judged: one without "JXTCODE" or "TOKEN" removes the earlier
        // values even if the sign-in is refused.
        saveTokenInfoWithJXTCODE(storedValue(payload, "JXTCODE"), storedValue(payload, "TOKEN"),
                                 textForKey(payload, "TOKENTIME"));
        const bool platform = tag == kPlatformTag;
        // The two kinds of account are confirmed differently: a platform account by any "STUDYNO"
        // that is not null, a study number by a "result" of "ok".
        const bool accepted = platform ? objectForKeyNotNull(payload, "STUDYNO") != nullptr
                                       : textForKey(payload, "result") == "ok";
        if (!accepted) {
            showMessage("登录失败！", kMessageOffset);
            return;
        }
        if (platform)
            signedIn(textForKey(payload, "STUDYNO"), textForKey(payload, "STUDYNO"));
        else
            signedIn(fieldText(userName), textForKey(payload, "result"));
        return;
    }
    if (tag == kAttendTag) {
        // Only the exact text "true" leads to the main screen; any other or missing value leads to
        // the second one.
        if (textForKey(payload, "AttendResult") == "true")
            push<QWJ_Main_ViewController>("QWJ_Main_ViewController");
        else
            push<QWJ_GZ_ViewController>("QWJ_GZ_ViewController");
        return;
    }
    if (tag != kHandOverTag) return;
    auto app = AppDelegate::shared();
    // Cleared whatever the answer says, so that a new instance of this screen does not repeat the
    // lookup. After a failed request, error() leaves it in place.
    app->setJxuserid("");
    const std::string studyNo = textForKey(payload, "STUDYNO");
    // No study number means there is no account to sign in with, so the user is told to register
    // first.
    if (studyNo.empty()) {
        performAfterDelay(self<QWJDS_Login_ViewController>(),
                          &QWJDS_Login_ViewController::tiaoZhuCe, kHandOverDelay);
        return;
    }
    app->setJxzysgid(studyNo);
    // The fields are filled as if typed, because the delayed sign-in reads them from there.
    setFieldText(userName, studyNo);
    setFieldText(userPwd, app->jxpass());
    performAfterDelay(self<QWJDS_Login_ViewController>(),
                      &QWJDS_Login_ViewController::tiaoZhuJiemian, kHandOverDelay);
}

// What a successful sign-in stores, then where it leads.
void QWJDS_Login_ViewController::signedIn(const std::string& userid, const std::string& studeid) {
    const std::string account = fieldText(userName);
    const std::string password = fieldText(userPwd);
    auto& defaults = UserDefaults::standard();
    defaults.set("studeid", studeid);
    defaults.set("UserID", account);
    defaults.synchronize();
    auto app = AppDelegate::shared();
    app->clearPupilSession();
    app->setQw_userid(userid);
    app->setQw_usermm(password);
    if (!RememberedSignIn::save(account, isQW_AutoLogin_, isQW_AutoLogin_ || isQW_Remb_MM_,
                                password))
        std::make_shared<UIAlertView>("", kPasswordNotRemoved, nullptr, "确定")->show();
    routeAfterSignIn();
}

void QWJDS_Login_ViewController::routeAfterSignIn() {
    auto app = AppDelegate::shared();
    // With this switch off, the service is not asked at all.
    if (!app->isQW_Display()) {
        push<QWJ_GZ_ViewController>("QWJ_GZ_ViewController");
        return;
    }
    // The answer returns to loaded() under kAttendTag, which picks the screen. If the request
    // fails, error() shows the message and no screen is opened.
    Api::init(self<QWJDS_Login_ViewController>(), kAttendTag)
        ->qw_checkIsAttendChallenge(app->qw_userid());
}

template <class Screen>
void QWJDS_Login_ViewController::push(const char* nibName) {
    auto navigation = navigationController();
    if (!navigation) return;
    auto screen = std::make_shared<Screen>();
    // The interface name is given before the push, so that it is known when the view is loaded.
    screen->initWithNibName(nibName);
    navigation->pushViewController(screen, true);
}

void QWJDS_Login_ViewController::error(const std::string& message) {
    // Serves the failures of all requests of this screen, whichever tag they were sent with.
    closeLoding();
    showMessage(message, kMessageOffset);
}

void QWJDS_Login_ViewController::tiaoZhuJiemian() {
    // Going through login_btn() gives the handed-over account the same blank checks and loading
    // indicator as a typed one: without a password, the user sees the usual request for it.
    login_btn(nullptr);
}

void QWJDS_Login_ViewController::tiaoZhuCe() {
    // Reached a second after a hand-over lookup that found no study number.
    auto alert = std::make_shared<UIAlertView>(
        "友情提示", "您还没有知源书阁学习帐号，先去注册知源书阁帐号吧！",
        self<QWJDS_Login_ViewController>(), "取消", std::vector<std::string>{"注册"});
    alert->show();
}

// Either button only closes the alert.
void QWJDS_Login_ViewController::clickedButtonAtIndex(const std::shared_ptr<UIAlertView>&, int) {}
