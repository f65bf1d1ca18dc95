/*
 * Shows the challenge rules and lets the pupil join, go on or leave. Loading the view sends two
 * requests, one for the join button's title and one for the grade, and their answers meet in
 * loaded or error, told apart by tag. Joining needs grade_: an online tap before it is known sets
 * joinWhenGraded_, and takeGrade then calls join, whose "ok" answer pushes the home screen. The
 * check box state lives in isDisplay_, the app delegate and a file, and isDisplayBtn updates them
 * together.
 */
#include "challenge/QWJ_GZ_ViewController.h"

#include "app/AppDelegate.h"
#include "challenge/QWJ_Main_ViewController.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/TextFile.h"
#include "platform/kit/UsageStatistics.h"
#include "platform/uikit/Outlets.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITextView.h"
#include "service/Api.h"
#include "service/WQAPIClient.h"
#include "util/DictionaryUtility.h"

namespace {

constexpr const char* kPageName = "晋级规则界面";
// Each tag goes out with its request and comes back in loaded or error, which pick their branch by
// it.
constexpr const char* kCheckTag = "checkAttendChallenge";
constexpr const char* kGradeTag = "userGrade";
constexpr const char* kAttendTag = "attendChallenge";
// More than a label: takeBtn compares the button's current title with this one to tell joining
// from going on.
constexpr const char* kJoinTitle = "马上挑战";
constexpr const char* kGoOnTitle = "继续挑战";
constexpr const char* kJoinFailed = "参加挑战失败，请稍候参加挑战！";
constexpr double kMessageOffset = 100;
// The inset a text view draws its text within.
constexpr double kTextInset = 8;

// One entry is one line of the text. Adjacent literals without a comma between them form a single
// entry, so a lost comma silently merges two lines.
const char* const kRules[] = {
    "挑战赛规则",
    "一、分组形式",
    "     "
    "参与挑战的人员，点击“马上挑战”按钮，系统则自动将用户分到相应的组内，即可参与挑战。每40人为一组"
    "进行挑战，如果本组有被出局的，将会由新进的人员补上，下次登录时可直接进入参与挑战。在竞赛中挑战"
    "失败被出局的人员如果想再次参与挑战，再次点击“马上挑战”按钮即可。",
    "二、排名规则",
    "     1. 试卷挑战排名 "
    "，即组员在本套试卷的排名，根据组内所有做过本套试卷人员的答卷得分和答卷时间进行排名，得分高答卷"
    "时间短的排在前面。",
    "     2. 挑战总成绩 "
    "，根据组员某个学科的答卷总得分、答卷总时长进行排名。答卷总得分高答卷总时长短的排在前面。",
    "     3.  星级升降榜: ",
    "     "
    "①根据每周组内每个成员在本周内的答卷总得分和答卷总时长进行排名，答卷总得分高答卷总时长短的排在"
    "前面",
    "     ②星级分为：一星级、二星级、三星级、四星级、五星级。",
    "规则： ",
    "     ◆根据每周排行榜，排在前三名的则自动向前进一级，如：原本是一星级的则为二星级依此类推。",
    "     ◆排在后三名的则自动降一级，如：原本是四星级的则为三星级依此类推。",
    "     ◆如果在上周一份试卷也没答的将会自动降一级。",
    "     ◆原本是一星级的如果再降一级则会被踢出局。"};

// The text view as tall as its text, in the scroll view that holds it.
void fitToText(const std::shared_ptr<UITextView>& textView) {
    auto scroll = dynamic_cast<UIScrollView*>(textView->superview());
    if (!scroll) return;
    auto font = textView->font() ? textView->font() : UIFont::systemFontOfSize(12);
    CGRect frame = textView->frame();
    const auto lines = font->lines(textView->text(), frame.size.width - 2 * kTextInset,
                                   NSLineBreakMode::WordWrapping);
    // With a line height of 15, 40 lines need 15 * 40 + 16 = 616. Ten lines need only 166, and in
    // a scroll view 400 high the frame then becomes 400, so a short text still fills the visible
    // area.
    frame.size.height =
        std::max(scroll->bounds().size.height, font->lineHeight() * lines.size() + 2 * kTextInset);
    textView->setFrame(frame);
    scroll->setContentSize({frame.size.width, frame.origin.y + frame.size.height});
}

}  // namespace

const std::string& QWJ_GZ_ViewController::rulesText() {
    static const std::string text = [] {
        std::string joined;
        for (const char* line : kRules) joined += (joined.empty() ? "" : "\n") + std::string(line);
        return joined;
    }();
    return text;
}

QWJ_GZ_ViewController::QWJ_GZ_ViewController() : FLViewController("QWJ_GZ_ViewController") {}

std::filesystem::path QWJ_GZ_ViewController::getDisplayFilePath() {
    return AppDelegate::getDisplayFilePath();
}

const Outlets& QWJ_GZ_ViewController::outlets() {
    using T = QWJ_GZ_ViewController;
    // Names without a colon are bound to members, those with one to methods. isDisplayBtn_ and
    // noTakeBtn_ carry an underscore because a C++ class cannot have a field and a method of the
    // same name.
    static const Outlets table = {
        outlet("contentTextView", &T::contentTextView),
        outlet("isDisplayBtn", &T::isDisplayBtn_),
        outlet("attendBtn", &T::attendBtn),
        outlet("noTakeBtn", &T::noTakeBtn_),
        outlet("guiZeBackView", &T::guiZeBackView),
        outlet("tishiLab", &T::tishiLab),
        action("isDisplayBtn:", &T::isDisplayBtn),
        action("takeBtn:", &T::takeBtn),
        action("noTakeBtn:", &T::noTakeBtn),
    };
    return table;
}

void QWJ_GZ_ViewController::viewDidLoad() {
    FLViewController::viewDidLoad();
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
    if (isTallScreen()) {
        moveDown(guiZeBackView, 30);
        moveDown(isDisplayBtn_, 44);
        moveDown(tishiLab, 44);
        moveDown(attendBtn, 54);
        moveDown(noTakeBtn_, 54);
    }
    auto app = AppDelegate::shared();
    // Read before showCheckBox below, which picks its picture from isDisplay_.
    isDisplay_ = app->isQW_Display();
    showRules();
    showLoding();
    showCheckBox(isDisplayBtn_);
    Api::init(self<QWJ_GZ_ViewController>(), kCheckTag)
        ->qw_checkIsAttendChallenge(app->qw_userid());
    requestProfile();
}

void QWJ_GZ_ViewController::requestProfile() {
    // Stays set until takeGrade or error handles the grade tag, so that takeBtn sends no second
    // request while one is out.
    profilePending_ = true;
    Api::init(self<QWJ_GZ_ViewController>(), kGradeTag)
        ->qw_userProfile(AppDelegate::shared()->qw_userid());
}

void QWJ_GZ_ViewController::showRules() {
    contentStr_ = rulesText();
    if (!contentTextView) return;
    contentTextView->setText(contentStr_);
    fitToText(contentTextView);
}

void QWJ_GZ_ViewController::showCheckBox(const std::shared_ptr<UIButton>& button) {
    if (!button) return;
    button->setBackgroundImage(
        UIImage::imageNamed(isDisplay_ ? "login_selected.png" : "login_noselected.png"),
        UIControlState::Normal);
}

void QWJ_GZ_ViewController::viewDidAppear(bool animated) {
    FLViewController::viewDidAppear(animated);
    UsageStatistics::shared().beginPage(kPageName);
    // Paired with the invalidate in viewDidDisappear; a change to one needs the other.
    WQAPIClient::sharedClient()->StartTimer();
}

void QWJ_GZ_ViewController::viewDidDisappear(bool animated) {
    FLViewController::viewDidDisappear(animated);
    UsageStatistics::shared().endPage(kPageName);
    WQAPIClient::sharedClient()->invalidate();
}

void QWJ_GZ_ViewController::loaded(const json& payload, const std::string& tag) {
    closeLoding();
    if (tag == kCheckTag) {
        // Only the text "true" gives the go-on title, and the title set here decides what the next
        // tap does.
        if (attendBtn)
            attendBtn->setTitle(
                textForKey(payload, "AttendResult") == "true" ? kGoOnTitle : kJoinTitle,
                UIControlState::Normal);
        return;
    }
    if (tag == kGradeTag) return takeGrade(payload);
    if (tag != kAttendTag) return;
    if (textForKey(payload, "result") == "ok")
        pushHome();
    else
        showMessage(kJoinFailed, kMessageOffset);
}

void QWJ_GZ_ViewController::takeGrade(const json& payload) {
    profilePending_ = false;
    // An answer without users leaves an earlier grade in place, while a first user without GRADEID
    // sets it back to null.
    const json* users = objectForKeyNotNull(payload, "user");
    if (users && users->is_array() && !users->empty()) {
        const json* grade = objectForKeyNotNull((*users)[0], "GRADEID");
        grade_ = grade ? *grade : json();
    }
    // With no tap waiting, the grade is only stored. The flag is cleared before joining, so a
    // later profile answer does not join again.
    if (!joinWhenGraded_) return;
    joinWhenGraded_ = false;
    if (grade_.is_null()) return showMessage(kJoinFailed, kMessageOffset);
    join();
}

// A failure of what the pupil is waiting for is told; the tap may be tried again.
void QWJ_GZ_ViewController::error(const std::string& message, const std::string& tag) {
    closeLoding();
    // A failed profile request is reported only when a tap waits for it. A failed check closes the
    // indicator and shows no message.
    if (tag == kGradeTag) {
        profilePending_ = false;
        if (!joinWhenGraded_) return;
        joinWhenGraded_ = false;
    }
    if (tag == kGradeTag || tag == kAttendTag) showMessage(message, kMessageOffset);
}

// Joining needs the grade: without one the profile is asked for (again), and the join follows
// its answer.
void QWJ_GZ_ViewController::takeBtn(const id& sender) {
    auto button = std::dynamic_pointer_cast<UIButton>(sender);
    // A sender that is no button gives an empty title, which goes the way of any title but
    // kJoinTitle: straight to the home screen.
    const std::string title = button ? button->currentTitle() : std::string();
    if (title != kJoinTitle) {
        pushHome();
        return;
    }
    if (!grade_.is_null()) return join();
    // Offline the profile request would go nowhere and say nothing.
    if (!Api::isReachability()) return showMessage(Api::kOfflineMessage, kMessageOffset);
    // Set before sending, so the answer finds it. If the request from viewDidLoad is still out, no
    // new one is sent and its answer does the joining.
    joinWhenGraded_ = true;
    showLoding();
    if (!profilePending_) requestProfile();
}

void QWJ_GZ_ViewController::join() {
    // Both callers, takeBtn and takeGrade, make sure that grade_ is not null before they come
    // here.
    Api::init(self<QWJ_GZ_ViewController>(), kAttendTag)
        ->qw_attendChallenge(Text::textOf(grade_), AppDelegate::shared()->qw_userid());
}

void QWJ_GZ_ViewController::isDisplayBtn(const id& sender) {
    isDisplay_ = !isDisplay_;
    AppDelegate::shared()->setIsQW_Display(isDisplay_);
    auto button = std::dynamic_pointer_cast<UIButton>(sender);
    showCheckBox(button ? button : isDisplayBtn_);
    // A failed write leaves the flag for this run only.
    TextFile::write(getDisplayFilePath(), isDisplay_ ? "YES" : "NO");
}

void QWJ_GZ_ViewController::noTakeBtn(const id&) {
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void QWJ_GZ_ViewController::pushHome() {
    auto navigation = navigationController();
    if (!navigation) return;
    auto home = std::make_shared<QWJ_Main_ViewController>();
    home->initWithNibName("QWJ_Main_ViewController");
    navigation->pushViewController(home, true);
}
