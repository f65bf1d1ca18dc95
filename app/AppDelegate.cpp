#include "app/AppDelegate.h"

#include <cstdlib>

#include "account/QWJDS_Login_ViewController.h"
#include "app/Settings.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/TextFile.h"
#include "platform/kit/UsageStatistics.h"
#include "platform/uikit/NSBundle.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "service/WQAPIClient.h"

namespace {

const char* const kHandOverMarker = "QWJDSBySelf:";
constexpr size_t kPayloadStart = 15;
constexpr size_t kFieldCount = 5;

const char* const kChineseDigits[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};

// "一" to "三十", as unit names count.
std::string chineseNumber(int n) {
    int tens = n / 10, ones = n % 10;
    std::string text;
    if (tens > 1) text += kChineseDigits[tens];
    if (tens > 0) text += "十";
    return text + kChineseDigits[ones];
}

// The five comma-terminated fields from the payload start, or nothing.
std::optional<std::vector<std::string>> handOverFields(const std::string& text) {
    auto firstComma = Text::find(text, ",");
    if (!firstComma || *firstComma < kPayloadStart) return std::nullopt;
    std::string rest = Text::substringFrom(text, kPayloadStart);
    std::vector<std::string> fields;
    while (fields.size() < kFieldCount) {
        size_t comma = rest.find(',');
        if (comma == std::string::npos) return std::nullopt;
        fields.push_back(rest.substr(0, comma));
        rest.erase(0, comma + 1);
    }
    return fields;
}

}  // namespace

// Null while there is no application object, or when its delegate is of another class.
std::shared_ptr<AppDelegate> AppDelegate::shared() {
    auto application = UIApplication::sharedApplication();
    if (!application) return nullptr;
    return std::dynamic_pointer_cast<AppDelegate>(application->delegate());
}

// The order matters: the session values and tables are ready before the first screen can read
// them, and the window exists before showFreshSignIn gives it a root controller.
bool AppDelegate::didFinishLaunchingWithOptions(const std::shared_ptr<UIApplication>& application,
                                                const json&) {
    startUsageStatistics();
    if (UIDevice::currentDevice()->isSystemAtLeast(7.0))
        application->setStatusBarHidden(true, UIStatusBarAnimation::Fade);
    setSessionDefaults();
    buildFixedTables();
    readDisplayFlag();
    window_ = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
    showFreshSignIn();
    window_->makeKeyAndVisible();
    return true;
}

void AppDelegate::startUsageStatistics() {
    auto& statistics = UsageStatistics::shared();
    statistics.setCrashReportEnabled(true);
    statistics.setChannel("appstore");
    statistics.setSendPolicy(UsageStatistics::SendPolicy::AtSessionStart);
    statistics.setWifiOnly(false);
    statistics.setSessionContinueSeconds(30);
    statistics.setAppVersion(NSBundle::infoValue("CFBundleShortVersionString"));
    statistics.setDebugOutput(false);
    // Comes last so that the session starts with the settings above already in place.
    statistics.start(Settings::shared().statsAppKey);
}

// Runs at launch only; showMain replaces the screen without resetting these values.
void AppDelegate::setSessionDefaults() {
    isAlert_ = true;
    qw_userid_.clear();
    qw_usermm_.clear();
    selectType_ = 0;
    isFreeTraffic_ = 1;
    qw_provinceArray_ = json::array();
    qw_cityArray_ = json::array();
    qw_areasArray_ = json::array();
}

void AppDelegate::buildFixedTables() {
    // The position carries meaning: the sign-up form sends index + 1 as the grade code, so
    // inserting or reordering entries would change the codes.
    qw_gradeArray_ = {"一年级", "二年级", "三年级", "四年级", "五年级",
                      "六年级", "七年级", "八年级", "九年级"};
    // Cleared first because the loop appends; a second call would otherwise double the list.
    qw_classArray_.clear();
    for (int i = 1; i <= 30; ++i) qw_classArray_.push_back(std::to_string(i) + "班");
    qw_termArray_ = {"上学期", "下学期"};
    qw_subjectArray_ = {"语文", "数学", "英语", "物理", "化学"};
    qw_unitArray_.clear();
    for (int i = 1; i <= 30; ++i) qw_unitArray_.push_back("第" + chineseNumber(i) + "单元");
}

// The flag is true only when the file can be read and its whole text is "YES"; a missing file
// gives false.
void AppDelegate::readDisplayFlag() {
    auto text = TextFile::read(getDisplayFilePath());
    isQW_Display_ = text && *text == "YES";
}

// Replacing the root controller drops the whole previous navigation stack. window_ has to exist,
// which showMain tests before calling.
void AppDelegate::showFreshSignIn() {
    viewController_ = std::make_shared<QWJDS_Login_ViewController>();
    viewController_->initWithNibName("QWJDS_Login_ViewController");
    window_->setRootViewController(std::make_shared<UINavigationController>(viewController_));
}

void AppDelegate::showMain() {
    if (window_) showFreshSignIn();
}

void AppDelegate::clearPupilSession() {
    qw_userid_.clear();
    qw_usermm_.clear();
    qw_userMessage_ = nullptr;
    qw_item_ = nullptr;
    isModifyNickName_ = false;
    nickname_.clear();
    phoneNum_.clear();
    // The sign-in screen clears the account code when it takes a hand-over.
    if (!jxuserid_.empty()) return;
    for (auto* value : {&jxpass_, &jxsex_, &jxnickname_, &jxphone_, &jxzysgid_}) value->clear();
}

// True means the URL was recognised by sender and marker, not that a user was taken over: the
// result of setInfoFromHLMParent is not passed on.
bool AppDelegate::openURL(const std::shared_ptr<UIApplication>&, const std::string& url,
                          const std::string& sourceApplication, const json&) {
    if (sourceApplication != Settings::shared().parentAppBundleId) return false;
    if (!Text::contains(url, kHandOverMarker)) return false;
    std::string text = url;
    // The length is tested first because five characters from position 14 need at least 19. A URL
    // with "token" at that position is accepted without being parsed as a user.
    if (Text::length(text) >= 19 && Text::substring(text, {14, 5}) != "token")
        setInfoFromHLMParent(text);
    return true;
}

bool AppDelegate::setInfoFromHLMParent(const std::string& text) {
    auto fields = handOverFields(text);
    if (!fields) return false;
    // Sex and nickname arrive percent-encoded, so "%E7%94%B7" becomes "男". Both are decoded before
    // any member is assigned, so a malformed escape leaves the previously stored user whole.
    auto sex = Text::percentUnescape((*fields)[2]);
    auto nickname = Text::percentUnescape((*fields)[3]);
    if (!sex || !nickname) return false;
    jxuserid_ = (*fields)[0];
    jxpass_ = (*fields)[1];
    jxsex_ = *sex;
    jxnickname_ = *nickname;
    jxphone_ = (*fields)[4];
    // Failed writes are of no consequence: nothing reads these files.
    TextFile::write(getLoginFilePath(), "NO");
    TextFile::write(getPasswordFilePath(), "NO");
    return true;
}

void AppDelegate::applicationDidEnterBackground(const std::shared_ptr<UIApplication>&) {
    WQAPIClient::sharedClient()->invalidate();
}

void AppDelegate::applicationWillEnterForeground(const std::shared_ptr<UIApplication>&) {
    auto navigation =
        window_ ? std::dynamic_pointer_cast<UINavigationController>(window_->rootViewController())
                : nullptr;
    auto top = navigation ? navigation->topViewController() : nullptr;
    // While sign-in is on top the timer stays off. With no window or navigation controller the
    // cast gives null, and the timer starts.
    if (std::dynamic_pointer_cast<QWJDS_Login_ViewController>(top)) return;
    WQAPIClient::sharedClient()->StartTimer();
}

std::filesystem::path AppDelegate::getDisplayFilePath() {
    return AppHome::documents() / "display.plist";
}
std::filesystem::path AppDelegate::getLoginFilePath() {
    return AppHome::documents() / "login.plist";
}
std::filesystem::path AppDelegate::getPasswordFilePath() {
    return AppHome::documents() / "Password.plist";
}
