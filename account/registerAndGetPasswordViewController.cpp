#include "account/registerAndGetPasswordViewController.h"

#include "account/AccountCell.h"
#include "account/QWJDS_Login_ViewController.h"
#include "app/AppDelegate.h"
#include "platform/foundation/Text.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/HttpTask.h"
#include "platform/uikit/InterfaceLoader.h"
#include "platform/uikit/InterfaceOwners.h"
#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/Outlets.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"
#include "service/SingleSignOnRequest.h"
#include "util/DictionaryUtility.h"
#include "util/MobileNumber.h"

namespace {

// Serves both as the reuse identifier and as the name of the interface file, so the two have to
// stay equal.
constexpr const char* kCellName = "AccountCell";
// Names both the class that InterfaceOwners creates and the interface file it is loaded with.
constexpr const char* kNewAccount = "RegisterViewController";
constexpr double kMessageOffset = 100;
constexpr double kRowHeight = 110;

// Takes a recycled cell when the table has one and otherwise loads a new one from its interface
// file. The first loaded object has to be an AccountCell; if loading or the cast fails the result
// is null, and the caller substitutes a plain cell.
std::shared_ptr<AccountCell> accountCell(const std::shared_ptr<UITableView>& table) {
    if (auto reused = std::dynamic_pointer_cast<AccountCell>(
            table->dequeueReusableCellWithIdentifier(kCellName)))
        return reused;
    InterfaceLoad load = InterfaceLoader::load(kCellName, nullptr);
    if (!load.ok() || load.objects.empty()) return nullptr;
    auto cell = std::dynamic_pointer_cast<AccountCell>(load.objects.front());
    if (cell) cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    return cell;
}

}  // namespace

registerAndGetPasswordViewController::registerAndGetPasswordViewController()
    : FLViewController("registerAndGetPasswordViewController"),
      client_("", SingleSignOnRequest::accountOptions()) {}

bool registerAndGetPasswordViewController::isMobileNumber(const std::string& text) {
    return MobileNumber::isMobileNumber(text);
}

const Outlets& registerAndGetPasswordViewController::outlets() {
    using T = registerAndGetPasswordViewController;
    static const Outlets table = {
        outlet("phoneTextfield", &T::phoneTextfield),
        outlet("MiddleView", &T::MiddleView),
        outlet("BottomView", &T::BottomView),
        action("ensureToGet:", &T::ensureToGet),
        action("backbtn:", &T::backbtn),
    };
    return table;
}

// Creates the table and makes this screen its data source and delegate. On a tall screen the
// height of 270 shows two full rows of 110; the height of 190 shows one and part of the next.
void registerAndGetPasswordViewController::viewDidLoad() {
    FLViewController::viewDidLoad();
    const double height = isTallScreen() ? 270 : 190;
    myTableView_ = std::make_shared<UITableView>(CGRect{{0, 90}, {320, height}});
    myTableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    myTableView_->setBackgroundColor(UIColor::clearColor());
    if (MiddleView) MiddleView->addSubview(myTableView_);
    myTableView_->setDataSource(self<NSObject>());
    myTableView_->setDelegate(self<NSObject>());
}

void registerAndGetPasswordViewController::touchesBegan(const UITouches&, const UIEvent*) {
    if (phoneTextfield) phoneTextfield->resignFirstResponder();
}

void registerAndGetPasswordViewController::backbtn(const id&) {
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

// Tests for empty text before testing the format, so a blank field gets its own message. The
// lookup starts only after both tests pass.
void registerAndGetPasswordViewController::ensureToGet(const id&) {
    if (!phoneTextfield) return;
    phoneTextfield->resignFirstResponder();
    const std::string mobile = phoneTextfield->text();
    if (mobile.empty()) return showMessage("请输入手机号码", kMessageOffset);
    if (!isMobileNumber(mobile))
        return showMessage("输入的手机号码无效，请重新输入", kMessageOffset);
    LoadingDataAsynchronization();
}

void registerAndGetPasswordViewController::LoadingDataAsynchronization() {
    // The number is kept apart from the field, which can be edited while the request runs;
    // lookupAnswered publishes this copy, so the listed rows and the stored number belong
    // together.
    lookupMobile_ = phoneTextfield ? phoneTextfield->text() : std::string();
    showLoding();
    request = send(Post::Lookup, SingleSignOnRequest::fields("user.app.getuserinfobymobile",
                                                             {{"mobile", lookupMobile_}}));
}

// Starts a post whose answer counts only while it is the newest of its kind. With lookups 1 and 2
// under way, answer 1 finds the counter at 2 and is dropped entirely, so the loading view stays
// until answer 2.
std::shared_ptr<HttpTask> registerAndGetPasswordViewController::send(Post kind,
                                                                     const HttpFields& fields) {
    // Each kind has its own counter, so asking for a password does not cancel a running lookup.
    // The enum value is the array index, and a further kind would need a further slot in sent_.
    const unsigned long serial = ++sent_[static_cast<int>(kind)];
    std::weak_ptr<registerAndGetPasswordViewController> weak =
        self<registerAndGetPasswordViewController>();
    // Gives the screen only if it still exists and no newer post of this kind was sent. Holding it
    // weakly keeps a pending request from prolonging the screen's life.
    auto latest = [weak, kind, serial]() -> std::shared_ptr<registerAndGetPasswordViewController> {
        auto screen = weak.lock();
        return screen && screen->sent_[static_cast<int>(kind)] == serial ? screen : nullptr;
    };
    return client_.postForm(
        SingleSignOnRequest::endpoint(true), fields,
        [latest, kind](const HttpResponse& response) {
            if (auto screen = latest()) screen->answered(kind, response);
        },
        [latest](const HttpResponse&) {
            if (auto screen = latest()) screen->failed();
        });
}

// Only a JSON object with "retCode" 0 is success.
void registerAndGetPasswordViewController::answered(Post kind, const HttpResponse& response) {
    closeLoding();
    const json* answer = response.parsed.get();
    const bool object = answer && answer->is_object();
    const json* code = object ? objectForKeyNotNull(*answer, "retCode") : nullptr;
    const bool good = object && (!code || Text::intValue(*code) == 0);
    if (kind == Post::Lookup)
        lookupAnswered(object ? *answer : json::object(), good);
    else
        passwordAnswered(good);
}

void registerAndGetPasswordViewController::failed() {
    closeLoding();
    showMessage("网络连接有误，请稍后重试！", kMessageOffset);
}

// The rows are replaced before the reload, because the table asks for its row count again from
// dateList_.
void registerAndGetPasswordViewController::emptyList() {
    dateList_ = json::array();
    if (myTableView_) myTableView_->reloadData();
}

// A failed lookup clears the list and leaves the number in AppDelegate as it was. A good one
// stores the new number, rebuilds the rows and offers registration if there are none; an answer
// whose "retObj" is absent or not an array ends the same way as an empty array.
void registerAndGetPasswordViewController::lookupAnswered(const json& answer, bool good) {
    if (!good) {
        emptyList();
        return showMessage("账号查询失败，请稍后重试！", kMessageOffset);
    }
    AppDelegate::shared()->setMobile(lookupMobile_);
    dateList_ = json::array();
    const json* accounts = objectForKeyNotNull(answer, "retObj");
    // The nested pairs become one JSON object per account. The countdown is kept as text, and "0"
    // means that no countdown is running.
    if (accounts && accounts->is_array())
        for (const auto& account : *accounts)
            dateList_.push_back({{"data", account}, {"resttime", "0"}, {"isTapToGetPwd", "0"}});
    if (myTableView_) myTableView_->reloadData();
    if (!dateList_.empty()) return;
    auto alert =
        std::make_shared<UIAlertView>("", "您好，该手机暂未开通，请注册", self<NSObject>(), "注册");
    alert->show();
}

void registerAndGetPasswordViewController::passwordAnswered(bool good) {
    if (good) return showMessage("密码已成功获取，请注意短信查收", 0.1);
    showMessage("密码获取失败，请稍后重试！", kMessageOffset);
}

int registerAndGetPasswordViewController::numberOfRowsInSection(const std::shared_ptr<UITableView>&,
                                                                int) {
    return static_cast<int>(dateList_.size());
}

double registerAndGetPasswordViewController::heightForRowAtIndexPath(
    const std::shared_ptr<UITableView>&, const NSIndexPath&) {
    return kRowHeight;
}

// Fills a cell from its row in dateList_, including a countdown in progress, so that a recycled
// cell shows the state of the row and not of its previous use.
std::shared_ptr<UITableViewCell> registerAndGetPasswordViewController::cellForRowAtIndexPath(
    const std::shared_ptr<UITableView>& tableView, const NSIndexPath& indexPath) {
    const int index = indexPath.row();
    auto cell = accountCell(tableView);
    if (!cell) return std::make_shared<UITableViewCell>();
    // A recycled cell may still be counting for another row, so it is stopped before anything
    // else, even when the index turns out to be outside the list.
    cell->stopCountdown();
    if (index < 0 || index >= static_cast<int>(dateList_.size())) return cell;
    const json& row = dateList_[index];
    const json data = row.value("data", json::object());
    if (cell->nameLab) cell->nameLab->setText(textForKey(data, "stuname"));
    if (cell->accountLab) cell->accountLab->setText(textForKey(data, "studentid"));
    // The row number and delegate are set before the countdown starts, so that the cell's reports
    // already have a row and a receiver.
    cell->setIndexpath(index);
    cell->setPasswordDelegate(self<NSObject>());
    if (Text::intValue(textForKey(row, "resttime")) != 0) cell->setTimeCountToDown(row);
    return cell;
}

// Starts the row's countdown and then asks for the password to be sent. The mobile number comes
// from AppDelegate, so it is the one from the last successful lookup and not what the field holds
// now.
void registerAndGetPasswordViewController::getAccountPassword(int row) {
    if (row < 0 || row >= static_cast<int>(dateList_.size())) return;
    // Written before the reload: cellForRowAtIndexPath starts a countdown only when it finds a
    // non-zero value here.
    dateList_[row]["resttime"] = "120";
    if (myTableView_)
        myTableView_->reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(row, 0)},
                                             UITableViewRowAnimation::None);
    const json data = dateList_[row].value("data", json::object());
    showLoding();
    getPasswordRequest =
        send(Post::Password,
             SingleSignOnRequest::fields(
                 "user.app.sendaccpass", {{"mobile", AppDelegate::shared()->mobile()}},
                 {{"jxtcode", textForKey(data, "studentid")}, {"type", textForKey(data, "t")}}));
}

// Saves the seconds left without reloading the table. After a report of 87, the next cell built
// for this row receives "87" and not the initial "120".
void registerAndGetPasswordViewController::realTimeTransmissiondata(int row, int seconds) {
    if (row < 0 || row >= static_cast<int>(dateList_.size())) return;
    dateList_[row]["resttime"] = std::to_string(seconds);
}

// Hands the row's student id to the sign-in screen through AppDelegate, which is filled before
// that screen is created.
void registerAndGetPasswordViewController::LoginByUseingThisAccount(int row) {
    if (row < 0 || row >= static_cast<int>(dateList_.size())) return;
    auto app = AppDelegate::shared();
    app->setIsLoginFromRegister(true);
    app->setGettingAccountByRegister(
        textForKey(dateList_[row].value("data", json::object()), "studentid"));
    auto signIn = std::make_shared<QWJDS_Login_ViewController>();
    signIn->initWithNibName("QWJDS_Login_ViewController");
    if (auto navigation = navigationController()) navigation->pushViewController(signIn, true);
}

void registerAndGetPasswordViewController::clickedButtonAtIndex(const std::shared_ptr<UIAlertView>&,
                                                                int index) {
    if (index != 0) return;
    // The form is created by name, so this code does not depend on its class. If the name yields
    // no view controller, or this screen has no navigation controller, nothing is pushed.
    auto form = std::dynamic_pointer_cast<UIViewController>(InterfaceOwners::make(kNewAccount));
    auto navigation = navigationController();
    if (!form || !navigation) return;
    form->initWithNibName(kNewAccount);
    navigation->pushViewController(form, true);
}

void registerAndGetPasswordViewController::removeDispelling() {
    if (TapIndexpath < 0 || TapIndexpath >= static_cast<int>(dateList_.size())) return;
    dateList_[TapIndexpath]["resttime"] = "0";
    if (myTableView_) myTableView_->reloadData();
}
