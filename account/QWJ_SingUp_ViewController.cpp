/*
 * Runs the registration form from the choice of area to the alert that shows the new account. A
 * selector button leads to an area query or straight to a chooser; loaded stores the returned list
 * in the AppDelegate and opens the chooser over the button, and mySelectBtn takes the choice back.
 * Choosing a district asks for the study number, without which firstFailure keeps submit from
 * running. Button titles double as form state: a title equal to its placeholder means nothing is
 * chosen yet. The keyboard handlers move view_1 and put it back at the frame saved by viewDidLoad.
 */
#include "account/QWJ_SingUp_ViewController.h"

#include <algorithm>
#include <cstdlib>

#include "app/AppDelegate.h"
#include "platform/foundation/RegexPredicate.h"
#include "platform/foundation/Text.h"
#include "platform/kit/PopoverController.h"
#include "platform/kit/PopoverView.h"
#include "platform/kit/UsageStatistics.h"
#include "platform/uikit/InterfaceLoader.h"
#include "platform/uikit/Keyboard.h"
#include "platform/uikit/Outlets.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITextField.h"
#include "service/Api.h"
#include "util/DictionaryUtility.h"

namespace {

constexpr const char* kPageName = "注册界面";
constexpr double kMessageHeight = 100;

// These have to match the titles the buttons carry in the interface file, as viewDidLoad sets
// none: with a different starting title, firstFailure would take an untouched button for a made
// choice.
constexpr const char* kProvincePlaceholder = "选择省份";
constexpr const char* kCityPlaceholder = "选择城市";
constexpr const char* kAreaPlaceholder = "选择区域";
constexpr const char* kGradePlaceholder = "选择年级";
constexpr const char* kClassPlaceholder = "选择班级";

bool systemSevenOrLater() {
    return UIDevice::currentDevice()->isSystemAtLeast(7.0);
}

std::string titleOf(const std::shared_ptr<UIButton>& button) {
    return button ? button->titleForState(UIControlState::Normal) : std::string();
}

void setButtonTitle(const std::shared_ptr<UIButton>& button, const std::string& title) {
    if (button) button->setTitle(title, UIControlState::Normal);
}

std::string textOf(const std::shared_ptr<UITextField>& field) {
    return field ? field->text() : std::string();
}

// Text made of spaces alone counts as not entered.
bool blank(const std::string& text) {
    return Text::removingSpaces(text).empty();
}

// "%d" of the title's place in the list, from 1; "0" when it is not there.
std::string positionCode(const std::vector<std::string>& list, const std::string& title) {
    auto found = std::find(list.begin(), list.end(), title);
    // For the second title in the list the distance from the start is 1, so the code is "2".
    return std::to_string(found == list.end() ? 0 : (found - list.begin()) + 1);
}

}  // namespace

QWJ_SingUp_ViewController::QWJ_SingUp_ViewController()
    : FLViewController("QWJ_SingUp_ViewController") {}

const Outlets& QWJ_SingUp_ViewController::outlets() {
    using T = QWJ_SingUp_ViewController;
    static const Outlets table = {
        outlet("nichengTextView", &T::nichengTextView),
        outlet("pwdTextView", &T::pwdTextView),
        outlet("phoneTextView", &T::phoneTextView),
        outlet("studyNumTextView", &T::studyNumTextView),
        outlet("view_1", &T::view_1),
        outlet("view_2", &T::view_2),
        outlet("provinceBtn", &T::provinceBtn),
        outlet("cityBtn", &T::cityBtn),
        outlet("areasBtn", &T::areasBtn),
        outlet("gradeBtn", &T::gradeBtn),
        outlet("classBtn", &T::classBtn),
        outlet("boyBtn", &T::boyBtn),
        outlet("girlBtn", &T::girlBtn),
        outlet("singUpBtn", &T::singUpButton),
        outlet("shiPeiView_1", &T::shiPeiView_1),
        outlet("shiPeiView_2", &T::shiPeiView_2),
        outlet("shiPeiView_3", &T::shiPeiView_3),
        outlet("shiPeiView_4", &T::shiPeiView_4),
        outlet("shiPeiView_5", &T::shiPeiView_5),
        outlet("shiPeiGradeLab", &T::shiPeiGradeLab),
        outlet("shiPeiClassLab", &T::shiPeiClassLab),
        outlet("shiPeiSelectDQLab", &T::shiPeiSelectDQLab),
        action("backBtn:", &T::backBtn),
        action("selectBtn:", &T::selectBtn),
        action("sexSelectBtn:", &T::sexSelectBtn),
        action("singUpBtn:", &T::singUpBtn),
    };
    return table;
}

void QWJ_SingUp_ViewController::viewDidLoad() {
    FLViewController::viewDidLoad();
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true);
    bool seven = systemSevenOrLater();
    // Both branches allow for system 7: a tall screen gets a card top of 59 where older systems
    // get 49, and a shorter one has its card moved by the same 10 points.
    if (isTallScreen())
        layoutTallScreen(seven);
    else if (seven)
        moveDown(view_1, 10);
    if (view_1) {
        // Rounded corners cut off the subviews only when the view clips to its bounds.
        view_1->setClipsToBounds(true);
        view_1->layer().cornerRadius = 10;
    }
    if (view_2) {
        view_2->setClipsToBounds(true);
        view_2->layer().cornerRadius = 8;
    }
    // The study number field is left out, since the code fills it from a service reply.
    for (const auto& field : {nichengTextView, pwdTextView, phoneTextView})
        if (field) field->setDelegate(self<NSObject>());
    // Saved after the layout above and before a keyboard can move the card; keyboardWillHide
    // returns to this frame, so an earlier reading would put the card in the wrong place.
    if (view_1) rect = view_1->frame();
    isBoy_ = true;
    // Comes after the default sex is set, because a handed-over account may replace it.
    adoptHandOver();
}

// Sets fixed frames for the tall screen, in the coordinates of each view's parent; a view that is
// not bound is skipped. The card is 300 wide at x 10, which leaves equal margins of 10 on a screen
// 320 points wide.
void QWJ_SingUp_ViewController::layoutTallScreen(bool systemSeven) {
    const std::pair<std::shared_ptr<UIView>, CGRect> frames[] = {
        {view_1, {{10, systemSeven ? 59.0 : 49.0}, {300, 494}}},
        {view_2, {{7, 7}, {286, 481}}},
        {shiPeiSelectDQLab, {{15, 18}, {105, 25}}},
        {provinceBtn, {{15, 55}, {80, 31}}},
        {cityBtn, {{103, 55}, {80, 31}}},
        {areasBtn, {{192, 55}, {80, 31}}},
        {shiPeiView_1, {{15, 102}, {256, 30}}},
        {shiPeiView_2, {{15, 148}, {256, 30}}},
        {shiPeiView_3, {{15, 194}, {256, 30}}},
        {shiPeiView_4, {{15, 241}, {256, 30}}},
        {shiPeiView_5, {{15, 380}, {256, 30}}},
        {shiPeiGradeLab, {{16, 286}, {85, 30}}},
        {shiPeiClassLab, {{16, 334}, {85, 30}}},
        {gradeBtn, {{95, 286}, {100, 31}}},
        {classBtn, {{95, 334}, {100, 31}}},
        {singUpButton, {{15, 429}, {256, 36}}},
    };
    for (const auto& [view, frame] : frames)
        if (view) view->setFrame(frame);
}

void QWJ_SingUp_ViewController::adoptHandOver() {
    auto app = AppDelegate::shared();
    // An empty jxuserid means no account was handed over, and the form keeps what it shows.
    if (!app || app->jxuserid().empty()) return;
    if (nichengTextView) nichengTextView->setText(app->jxnickname());
    if (phoneTextView) phoneTextView->setText(app->jxphone());
    if (pwdTextView) pwdTextView->setText(app->jxpass());
    // Set before the call because it picks the button to pass; sexSelectBtn then derives the flag
    // again and paints both buttons. A value other than 男 selects the girl.
    isBoy_ = app->jxsex() == "男";
    sexSelectBtn(isBoy_ ? boyBtn : girlBtn);
}

void QWJ_SingUp_ViewController::viewWillAppear(bool animated) {
    FLViewController::viewWillAppear(animated);
    auto& center = NotificationCenter::defaultCenter();
    // The observer blocks hold the form weakly, so the notification center does not keep a popped
    // form alive. The raw this pointer is the key by which viewWillDisappear removes them.
    std::weak_ptr<QWJ_SingUp_ViewController> weak = self<QWJ_SingUp_ViewController>();
    center.addObserver(this, Keyboard::kWillShow, nullptr, [weak](const Notification& n) {
        if (auto form = weak.lock()) form->keyboardWillShow(n);
    });
    center.addObserver(this, Keyboard::kWillHide, nullptr, [weak](const Notification& n) {
        if (auto form = weak.lock()) form->keyboardWillHide(n);
    });
}

// Undoes the registrations of viewWillAppear. Skipping it would leave the handlers running under
// another screen and add a second pair at the next appearance.
void QWJ_SingUp_ViewController::viewWillDisappear(bool animated) {
    FLViewController::viewWillDisappear(animated);
    auto& center = NotificationCenter::defaultCenter();
    center.removeObserver(this, Keyboard::kWillShow);
    center.removeObserver(this, Keyboard::kWillHide);
}

void QWJ_SingUp_ViewController::viewDidAppear(bool animated) {
    FLViewController::viewDidAppear(animated);
    // Pairs with endPage in viewDidDisappear, which has to give the same name; both use kPageName
    // for that.
    UsageStatistics::shared().beginPage(kPageName);
}

void QWJ_SingUp_ViewController::viewDidDisappear(bool animated) {
    FLViewController::viewDidDisappear(animated);
    UsageStatistics::shared().endPage(kPageName);
}

void QWJ_SingUp_ViewController::touchesBegan(const UITouches& touches, const UIEvent* event) {
    FLViewController::touchesBegan(touches, event);
    textFieldDismiss();
}

void QWJ_SingUp_ViewController::backBtn(const id&) {
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void QWJ_SingUp_ViewController::say(const std::string& text) {
    showMessage(text, kMessageHeight);
}

// The tag comes back with the reply and tells loaded which list arrived. The loading sign goes up
// before the request, so a reply that comes at once still finds it there to close.
void QWJ_SingUp_ViewController::askForAreas(const std::string& tag, const std::string& parent,
                                            const std::string& type) {
    showLoding();
    Api::init(self<QWJ_SingUp_ViewController>(), tag)->areaQuery(parent, type);
}

// Acts on the button's tag, 1 to 5. Provinces come from the session once a non-empty list is
// there, while cities and districts are asked for at each tap, because they depend on the record
// chosen one level above. That level is checked first, since its AREACODE is the parent in the
// query.
void QWJ_SingUp_ViewController::selectBtn(const id& sender) {
    textFieldDismiss();
    auto button = std::dynamic_pointer_cast<UIButton>(sender);
    if (!button) return;
    auto app = AppDelegate::shared();
    switch (button->tag()) {
        case 1:
            if (app && app->qw_provinceArray().is_array() && !app->qw_provinceArray().empty())
                return showChooser(1, provinceBtn);
            return askForAreas("p", "0", "0");
        case 2:
            if (titleOf(provinceBtn) == kProvincePlaceholder) return say("请选择省份！");
            return askForAreas("c", textForKey(proviceDic, "AREACODE"), "1");
        case 3:
            if (titleOf(cityBtn) == kCityPlaceholder) return say("请选择城市！");
            return askForAreas("a", textForKey(cityDic, "AREACODE"), "2");
        case 4:
            return showChooser(4, gradeBtn);
        case 5:
            return showChooser(5, classBtn);
        default:
            return;
    }
}

// The kind must be stored before the chooser is built, because the chooser's constructor copies it
// from the session.
void QWJ_SingUp_ViewController::showChooser(int selectType,
                                            const std::shared_ptr<UIButton>& anchor) {
    if (auto app = AppDelegate::shared()) app->setSelectType(selectType);
    popoverViewDisplay(anchor);
}

void QWJ_SingUp_ViewController::popoverViewDisplay(const std::shared_ptr<UIButton>& anchor) {
    if (!anchor) return;
    auto chooser = std::make_shared<QWJ_Select_ViewController>();
    chooser->setDelegate(self<QWJ_SingUp_ViewController>());
    // Taken from the chooser itself, so a later change to the session cannot make mySelectBtn read
    // the record as another kind.
    shownType_ = chooser->selectType();
    auto popover = std::make_shared<PopoverController>(chooser);
    popover->setCornerRadius(5);
    // The decimal point matters: 69.0 / 255 is about 0.27, while 69 / 255 in integers is 0.
    popover->setBaseColor(UIColor::colorWithRed(0, 69.0 / 255, 83.0 / 255, 1));
    popover->setGradient(true);
    // Kept so that mySelectBtn can dismiss the popover; the local pointer ends with this method.
    myPopover_ = popover;
    CGRect anchorRect = anchor->frame();
    // The button's frame is taken as relative to view_2, but the popover is presented in the root
    // view, so the rectangle is converted first.
    if (view_2) anchorRect = view_2->convertRectToView(anchorRect, view().get());
    if (!systemSevenOrLater()) anchorRect.origin.y += 20;
    popover->presentPopoverFromRect(anchorRect, view(), PopoverArrowDirection::Any, true);
}

// Puts the record in the form according to the kind shown. A new province or city resets the
// titles below it and clears the study number. cityDic and areasDic may still hold old records
// then, but the placeholder titles make selectBtn and firstFailure stop before those are used.
void QWJ_SingUp_ViewController::mySelectBtn(const json& record) {
    std::string name = textForKey(record, "AREANAME");
    switch (shownType_) {
        case 1:
            proviceDic = record;
            setButtonTitle(provinceBtn, name);
            setButtonTitle(cityBtn, kCityPlaceholder);
            setButtonTitle(areasBtn, kAreaPlaceholder);
            if (studyNumTextView) studyNumTextView->setText("");
            break;
        case 2:
            cityDic = record;
            setButtonTitle(cityBtn, name);
            setButtonTitle(areasBtn, kAreaPlaceholder);
            if (studyNumTextView) studyNumTextView->setText("");
            break;
        case 3:
            areasDic = record;
            setButtonTitle(areasBtn, name);
            // The study number depends on the district, so it is requested here; the reply arrives
            // in loaded under the tag "studeid".
            showLoding();
            Api::init(self<QWJ_SingUp_ViewController>(), "studeid")
                ->studeid(textForKey(record, "AREACODE"));
            break;
        case 4:
            setButtonTitle(gradeBtn, name);
            break;
        case 5:
            setButtonTitle(classBtn, name);
            break;
        default:
            break;
    }
    if (myPopover_) myPopover_->dismissPopoverAnimated(true);
}

// One matching pattern is enough. Each asks for eleven digits in total, and the first is the
// widest, covering what the other three accept. 13812345678 passes as 1, 38 and eight more digits;
// a number starting with 17 matches none.
bool QWJ_SingUp_ViewController::isMobileNumber(const std::string& text) {
    static const char* const patterns[] = {
        R"(^1(3[0-9]|5[0-35-9]|8[0-9])\d{8}$)",
        R"(^1(34[0-8]|(3[5-9]|5[017-9]|8[278])\d)\d{7}$)",
        R"(^1(3[0-2]|5[256]|8[56])\d{8}$)",
        R"(^1((33|53|8[09])[0-9]|349)\d{7}$)",
    };
    return std::any_of(std::begin(patterns), std::end(patterns),
                       [&](const char* pattern) { return RegexPredicate::matches(text, pattern); });
}

// Asks the three typed fields in turn, so a caller need not know which of them has the keyboard.
void QWJ_SingUp_ViewController::textFieldDismiss() {
    for (const auto& field : {nichengTextView, pwdTextView, phoneTextView})
        if (field) field->resignFirstResponder();
}

// The checks are all evaluated while the array is built, then the loop returns the first message
// that applies. The blank phone check stands before the format check, because an empty number
// fails both and should get the message that asks for input.
std::string QWJ_SingUp_ViewController::firstFailure() const {
    const std::pair<bool, const char*> checks[] = {
        {titleOf(provinceBtn) == kProvincePlaceholder, "请选择省份！"},
        {titleOf(cityBtn) == kCityPlaceholder, "请选择城市！"},
        {titleOf(areasBtn) == kAreaPlaceholder, "请选择区域！"},
        // The study number is the account: without it the registration cannot be used.
        {blank(textOf(studyNumTextView)), "请等待获取学号！"},
        {blank(textOf(nichengTextView)), "请输入昵称！"},
        {blank(textOf(pwdTextView)), "请输入密码！"},
        {titleOf(gradeBtn) == kGradePlaceholder, "请选择年级！"},
        {titleOf(classBtn) == kClassPlaceholder, "请选择班级！"},
        {blank(textOf(phoneTextView)), "请输入手机号码！"},
        {!isMobileNumber(textOf(phoneTextView)), "输入的手机号码不合法！"},
    };
    for (const auto& [failed, message] : checks)
        if (failed) return message;
    return {};
}

void QWJ_SingUp_ViewController::singUpBtn(const id&) {
    textFieldDismiss();
    if (auto failure = firstFailure(); !failure.empty()) return say(failure);
    submit();
}

// Grade and class go out as positions in the session's lists, not as names, so the order of those
// lists is part of what is sent. With the third grade title chosen, grade is "3"; without a
// session both are "0". Sex is sent as "1" for a boy and "2" otherwise.
void QWJ_SingUp_ViewController::submit() {
    auto app = AppDelegate::shared();
    std::string grade = app ? positionCode(app->qw_gradeArray(), titleOf(gradeBtn)) : "0";
    std::string klass = app ? positionCode(app->qw_classArray(), titleOf(classBtn)) : "0";
    showLoding();
    Api::init(self<QWJ_SingUp_ViewController>(), "signup")
        ->userToken(textOf(studyNumTextView), textOf(pwdTextView), textForKey(areasDic, "AREACODE"),
                    grade, klass, textOf(nichengTextView), isBoy_ ? "1" : "2",
                    textOf(phoneTextView));
}

void QWJ_SingUp_ViewController::sexSelectBtn(const id& sender) {
    textFieldDismiss();
    // The test for a sender comes first, since a null sender would otherwise equal an unbound
    // boyBtn and count as a boy.
    isBoy_ = sender && sender == boyBtn;
    auto selected = UIImage::imageNamed("login_selected.png");
    auto unselected = UIImage::imageNamed("login_noselected.png");
    if (boyBtn) boyBtn->setBackgroundImage(isBoy_ ? selected : unselected, UIControlState::Normal);
    if (girlBtn)
        girlBtn->setBackgroundImage(isBoy_ ? unselected : selected, UIControlState::Normal);
}

// Sorts replies by the tag given to Api::init. For "c" the list goes into the session as the city
// list, then the chooser opens with kind 2 over cityBtn. An unknown tag just closes the loading
// sign.
void QWJ_SingUp_ViewController::loaded(const json& payload, const std::string& tag) {
    closeLoding();
    auto app = AppDelegate::shared();
    const std::pair<const char*, std::pair<int, std::shared_ptr<UIButton>>> lists[] = {
        {"p", {1, provinceBtn}}, {"c", {2, cityBtn}}, {"a", {3, areasBtn}}};
    for (const auto& [listTag, kind] : lists) {
        if (tag != listTag || !app) continue;
        const json* areas = objectForKeyNotNull(payload, "AREAS");
        // A missing or malformed list becomes an empty array, which still replaces the former one,
        // so the chooser does not show the areas of another parent.
        json list = areas && areas->is_array() ? *areas : json::array();
        if (kind.first == 1) app->setQw_provinceArray(list);
        if (kind.first == 2) app->setQw_cityArray(list);
        if (kind.first == 3) app->setQw_areasArray(list);
        // The list must be in the session by now, as the chooser reads its rows from there.
        return showChooser(kind.first, kind.second);
    }
    if (tag == "studeid") {
        const json* response = objectForKeyNotNull(payload, "response");
        // Without a response the field is emptied, and firstFailure then holds the form back with
        // its request to wait.
        if (studyNumTextView)
            studyNumTextView->setText(response ? textForKey(*response, "StuNo") : std::string());
        return;
    }
    if (tag != "signup") return;
    // A result other than "ok" counts as a failure and leaves the entered data in place for
    // another try.
    if (textForKey(payload, "result") != "ok") return say("注册失败！");
    // The form is the alert's delegate, so the button press comes to clickedButtonAtIndex, and
    // willPresentAlertView can adjust the text on older systems.
    auto alert = std::make_shared<UIAlertView>(
        "提示",
        "恭喜您注册成功!\n请牢记好您的账户和密码，千万不要忘记哦！\n\n    您的账户：" +
            textOf(studyNumTextView),
        self<NSObject>(), "确定");
    alert->show();
}

// Closes the loading sign put up before the request; otherwise it would stay after a failed one.
void QWJ_SingUp_ViewController::error(const std::string& message) {
    closeLoding();
    say(message);
}

void QWJ_SingUp_ViewController::keyboardWillShow(const Notification& notification) {
    if (!view_1) return;
    // A null source view means window coordinates, so the keyboard's frame is brought into the
    // root view before its height is used.
    CGRect keyboard =
        view()->convertRectFromView(Keyboard::endFrame(notification.userInfo), nullptr);
    bool tall = isTallScreen();
    // The lift is how far the card's bottom edge may reach below the top of the keyboard, chosen
    // by the field being edited. With a view 568 high, a keyboard of 216 and a tall card of 494,
    // the nickname gives y = 568 - 216 - 494 + 300 = 158, and the phone number, with 67, gives
    // -75.
    double lift = 0;
    if (nichengTextView && nichengTextView->isFirstResponder())
        lift = tall ? 300 : 250;
    else if (pwdTextView && pwdTextView->isFirstResponder())
        lift = tall ? 260 : 210;
    else if (phoneTextView && phoneTextView->isFirstResponder())
        lift = tall ? 67 : 57;
    else
        return;
    // The new y is computed from heights and not from the current y, so repeated notifications do
    // not add up.
    CGRect frame = view_1->frame();
    frame.origin.y = view()->frame().size.height - keyboard.size.height - frame.size.height + lift;
    auto card = view_1;
    UIView::animateWithDuration(Keyboard::duration(notification.userInfo),
                                [card, frame] { card->setFrame(frame); });
}

void QWJ_SingUp_ViewController::keyboardWillHide(const Notification& notification) {
    if (!view_1) return;
    // The animation block holds the card itself, so it does not depend on the form still being
    // alive.
    auto card = view_1;
    CGRect back = rect;
    UIView::animateWithDuration(Keyboard::duration(notification.userInfo),
                                [card, back] { card->setFrame(back); });
}

// Relies on the third subview of the alert being a label; the size check and the cast let another
// arrangement pass untouched. From system 7 on the step is skipped.
void QWJ_SingUp_ViewController::willPresentAlertView(
    const std::shared_ptr<UIAlertView>& alertView) {
    if (systemSevenOrLater()) return;
    const auto& parts = alertView->subviews();
    if (parts.size() < 3) return;
    if (auto label = std::dynamic_pointer_cast<UILabel>(parts[2]))
        label->setTextAlignment(NSTextAlignment::Left);
}

// The success alert has a single button, so the index carries no choice; pressing it leaves the
// form.
void QWJ_SingUp_ViewController::clickedButtonAtIndex(const std::shared_ptr<UIAlertView>&, int) {
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

// Both editing callbacks are empty, because the card is moved by the keyboard notifications, whose
// handler looks up the active field itself.
void QWJ_SingUp_ViewController::textFieldDidBeginEditing(const std::shared_ptr<UITextField>&) {}

void QWJ_SingUp_ViewController::textFieldDidEndEditing(const std::shared_ptr<UITextField>&) {}
