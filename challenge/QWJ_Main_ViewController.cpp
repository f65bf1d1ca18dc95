/*
 * Turns service answers and taps into a small shared state, chiefly the grade, the term and the
 * book list, and draws the challenge home screen from it. viewDidLoad sends three requests under
 * tags, and loaded() routes an answer to its handler by that tag. The profile and the term may
 * arrive in either order, so the books are requested once both numbers are known; a pick in a
 * drop-down list changes the same numbers. The book list then decides which pages and arrows show,
 * and which book a tapped subject opens.
 */
#include "challenge/QWJ_Main_ViewController.h"

#include <optional>

#include "app/AppDelegate.h"
#include "app/Settings.h"
#include "challenge/ActivityBanner.h"
#include "challenge/QWJ_SJChallenge_Order.h"
#include "challenge/QWJ_Section_ViewController.h"
#include "challenge/UserProfileTaker.h"
#include "platform/foundation/AppHome.h"
#include "platform/kit/PopoverController.h"
#include "platform/kit/UsageStatistics.h"
#include "platform/net/HttpClient.h"
#include "platform/uikit/InterfaceOwners.h"
#include "platform/uikit/NSBundle.h"
#include "platform/uikit/Outlets.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScrollView.h"
#include "service/Api.h"
#include "service/WQAPIClient.h"
#include "ui/Menu.h"
#include "ui/TextFlowView.h"
#include "util/DictionaryUtility.h"
#include "util/RememberedSignIn.h"
#include "util/UIUtils.h"

namespace {

constexpr const char* kPageName = "挑战赛主界面";
// The tag given to Api::init comes back in loaded(), where the handler table looks it up. A new
// request needs its own tag and an entry in that table, or its answer only closes the loading
// sign.
constexpr const char* kStarTag = "userStarLevel";
constexpr const char* kProfileTag = "userGrade";
constexpr const char* kTermTag = "userTerm";
constexpr const char* kUsersTag = "challengeUsers";
constexpr const char* kBookTag = "book";
constexpr const char* kCompanionApp = "OrisTalk://";
constexpr double kMessageOffset = 100;
constexpr double kPageTurnDuration = 0.3;

// A control is disabled when hidden and enabled when shown; a view that is no UIControl only
// changes visibility. Null is accepted, so a missing outlet or an expired weak one needs no check
// by the caller.
void show(const std::shared_ptr<UIView>& view, bool shown) {
    if (!view) return;
    view->setHidden(!shown);
    if (auto* control = dynamic_cast<UIControl*>(view.get())) control->setEnabled(shown);
}

// The index counts from 0. One outside the list keeps the old title: an unset grade of 0 arrives
// as -1 and changes nothing.
void titleFromList(const std::shared_ptr<UIButton>& button, const std::vector<std::string>& titles,
                   int index) {
    if (button && index >= 0 && index < static_cast<int>(titles.size()))
        button->setTitle(titles[static_cast<std::size_t>(index)], UIControlState::Normal);
}

// The format with each "%@" replaced by the next value.
std::string fill(const std::string& format, const std::vector<std::string>& values) {
    std::string text;
    std::size_t from = 0;
    // "from" stands just after the last placeholder used, so an inserted value is not searched for
    // placeholders itself. With "a%@b%@" and the values x and y, the text grows to "ax" and then
    // to "axby".
    for (const auto& value : values) {
        auto at = format.find("%@", from);
        if (at == std::string::npos) break;
        text += format.substr(from, at - from) + value;
        from = at + 2;
    }
    // Keeps the rest of the format, including placeholders left without a value. "from" is at most
    // the format's length, where substr gives an empty text instead of throwing.
    return text + format.substr(from);
}

// "version" of the first element of "results"; nothing when the answer has none to use.
std::optional<std::string> storeVersion(const json* answer) {
    if (!answer) return std::nullopt;
    const json* results = objectForKeyNotNull(*answer, "results");
    if (!results || !results->is_array() || results->empty()) return std::nullopt;
    std::string version = textForKey((*results)[0], "version");
    // An empty version counts as missing; otherwise it would differ from the running version and
    // offer an update.
    if (version.empty()) return std::nullopt;
    return version;
}

}  // namespace

QWJ_Main_ViewController::QWJ_Main_ViewController() : FLViewController("QWJ_Main_ViewController") {
    // An empty array rather than a null value, so that an empty first answer compares as unchanged
    // in booksLoaded.
    booksArray_ = json::array();
}

const Outlets& QWJ_Main_ViewController::outlets() {
    using T = QWJ_Main_ViewController;
    // Built on the first call and shared by all instances, as it holds member pointers and no
    // object. The two arrows and the star chart button stand in it twice, once as an outlet and
    // once as an action with a colon, and both entries are needed.
    static const Outlets table = {
        outlet("TopView", &T::TopView),
        outlet("myStarImageView", &T::myStarImageView),
        outlet("gradebutton", &T::gradebutton),
        outlet("semesterbutton", &T::semesterbutton),
        outlet("leftImg", &T::leftImg),
        outlet("rightImg", &T::rightImg),
        outlet("contentScrollView", &T::contentScrollView),
        outlet("yuWenBtn", &T::yuWenBtn),
        outlet("shuXueBtn", &T::shuXueBtn),
        outlet("yingYuBtn", &T::yingYuBtn),
        outlet("wuLiBtn", &T::wuLiBtn),
        outlet("huaXueBtn", &T::huaXueBtn),
        outlet("p_StepBtn", &T::p_StepBtn_),
        outlet("n_StepBtn", &T::n_StepBtn_),
        outlet("shiPeiView_1", &T::shiPeiView_1),
        outlet("shiPeiView_2", &T::shiPeiView_2),
        outlet("shiPeiView_3", &T::shiPeiView_3),
        outlet("lookStarChartBtn", &T::lookStarChartBtn_),
        action("gradebuttonpressed:", &T::gradebuttonpressed),
        action("semesterbuttonpressed:", &T::semesterbuttonpressed),
        action("p_StepBtn:", &T::p_StepBtn),
        action("n_StepBtn:", &T::n_StepBtn),
        action("studyBtn:", &T::studyBtn),
        action("lookStarChartBtn:", &T::lookStarChartBtn),
        action("backBtn:", &T::backBtn),
        action("versionRefresh", &T::versionRefresh),
        action("tiaozhuan:", &T::tiaozhuan),
    };
    return table;
}

void QWJ_Main_ViewController::viewDidLoad() {
    FLViewController::viewDidLoad();
    WQAPIClient::sharedClient()->StartTimer();
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true);
    moveDownOnTallScreens();
    LookIsHaveActivity();
    // The delegate brings scrolling to scrollViewDidScroll, which keeps the arrows in step with
    // the page.
    if (contentScrollView) contentScrollView->setDelegate(self<NSObject>());
    // The screen starts on the first page, with a way forward and none back.
    show(p_StepBtn_.lock(), false);
    show(n_StepBtn_, true);
    // 0 means not known yet and holds back the book request. The reset has to come before the
    // requests below, whose answers fill both numbers.
    grade_ = 0;
    term_ = 0;
    booksArray_ = json::array();
    makeMenuButton();
    gradeArr = UIUtils::getGradeArray();
    semesterArr = UIUtils::getTermArray();
    showLoding();
    const std::string userid = AppDelegate::shared() ? AppDelegate::shared()->qw_userid() : "";
    auto me = self<QWJ_Main_ViewController>();
    // The books are not requested here, because they need the grade and the term that the other
    // two answers bring.
    Api::init(me, kStarTag)->getUserStarLevel(userid);
    Api::init(me, kProfileTag)->qw_userProfile(userid);
    Api::init(me, kTermTag)->qw_userTerm(userid);
}

void QWJ_Main_ViewController::moveDownOnTallScreens() {
    if (!isTallScreen()) return;
    moveDown(shiPeiView_1, 20);
    moveDown(shiPeiView_2, 50);
    moveDown(shiPeiView_3, 50);
    moveDown(lookStarChartBtn_, 70);
}

// The button is made in code and has no entry in the outlet table, so its action is attached here.
// Its frame is in TopView's coordinates and ends at 270 + 50 = 320, the width of one subject page;
// showMenuNew uses the same frame as the popover's anchor.
void QWJ_Main_ViewController::makeMenuButton() {
    MenuButton = UIButton::buttonWithType(UIButtonType::Custom);
    MenuButton->setImage(UIImage::imageNamed("选项.png"), UIControlState::Normal);
    MenuButton->setImage(UIImage::imageNamed("选项点击.png"), UIControlState::Highlighted);
    MenuButton->setFrame(CGRectMake(270, 3, 50, 50));
    MenuButton->setOutletName("MenuButton");
    if (TopView) TopView->addSubview(MenuButton);
    MenuButton->addTarget(self<QWJ_Main_ViewController>(), &QWJ_Main_ViewController::showMenuNew,
                          UIControlEvents::TouchUpInside);
}

void QWJ_Main_ViewController::viewWillAppear(bool animated) {
    FLViewController::viewWillAppear(animated);
    auto app = AppDelegate::shared();
    // Goes on only when the app delegate reports a changed nickname. The greeting is built in
    // challengeUsersLoaded alone, so the new name becomes visible by asking for the participant
    // number again.
    if (!app || !app->isModifyNickName()) return;
    userName_ = app->nickname();
    userPhoneNum_ = app->phoneNum();
    requestChallengeUsers();
}

void QWJ_Main_ViewController::viewDidAppear(bool animated) {
    FLViewController::viewDidAppear(animated);
    // Pairs with endPage in viewDidDisappear; both take the name from the same constant so that
    // they refer to one page.
    UsageStatistics::shared().beginPage(kPageName);
}

void QWJ_Main_ViewController::viewDidDisappear(bool animated) {
    FLViewController::viewDidDisappear(animated);
    UsageStatistics::shared().endPage(kPageName);
}

void QWJ_Main_ViewController::loaded(const json& payload, const std::string& tag) {
    // Runs before the tag is looked up, so the first of the opening answers already ends the
    // loading sign.
    closeLoding();
    using T = QWJ_Main_ViewController;
    static const std::vector<std::pair<std::string, AnswerHandler>> handlers = {
        {kStarTag, &T::starLevelLoaded},  {kUsersTag, &T::challengeUsersLoaded},
        {kProfileTag, &T::profileLoaded}, {kTermTag, &T::termLoaded},
        {kBookTag, &T::booksLoaded},
    };
    // The first matching name ends the method; an unknown tag falls through and changes nothing.
    for (const auto& [name, handler] : handlers)
        if (name == tag) return (this->*handler)(payload);
}

// No tag comes with a failure, so the handling is the same for all requests: the state stays as it
// was and nothing is sent again.
void QWJ_Main_ViewController::error(const std::string& message) {
    closeLoding();
    showMessage(message, kMessageOffset);
}

// Levels 0 to 5 have their own picture; any other shows five stars.
void QWJ_Main_ViewController::starLevelLoaded(const json& payload) {
    int level = intForKey(payload, "StarLevel");
    // Both 7 and -1 become 5, so the name built below is one of six, from "qw_0星.png" to
    // "qw_5星.png".
    if (level < 0 || level > 5) level = 5;
    if (myStarImageView)
        myStarImageView->setImage(UIImage::imageNamed("qw_" + std::to_string(level) + "星.png"));
}

void QWJ_Main_ViewController::challengeUsersLoaded(const json& payload) {
    // The old greeting goes first, since each answer makes a new view and they would otherwise
    // pile up.
    if (textFlowView_) textFlowView_->removeFromSuperview();
    const std::string text = fill("亲爱的:%@ , 欢迎登录挑战赛！目前已有:%@ 位同学参加挑战赛。",
                                  {userName_, textForKey(payload, "UserNum")});
    textFlowView_ = TextFlowView::initWithFrame(CGRectMake(0, 0, 271, 30), text);
    if (!shiPeiView_2) return;
    shiPeiView_2->addSubview(textFlowView_);
    // Placed behind the views already there, so that the greeting does not cover them.
    shiPeiView_2->sendSubviewToBack(textFlowView_.get());
}

void QWJ_Main_ViewController::profileLoaded(const json& payload) {
    const json* users = objectForKeyNotNull(payload, "user");
    // Without a first user the stored grade, name and phone number stay, and no further request is
    // sent from here.
    if (!users || !users->is_array() || users->empty()) return;
    const json& profile = (*users)[0];
    if (auto app = AppDelegate::shared()) app->setQw_userMessage(profile);
    grade_ = intForKey(profile, "GRADEID");
    userName_ = textForKey(profile, "NICKNAME");
    userPhoneNum_ = textForKey(profile, "MOBILE");
    // "GRADEID" counts from 1 and the titles from 0, so grade 3 takes the title at index 2.
    if (auto app = AppDelegate::shared())
        titleFromList(gradebutton, app->qw_gradeArray(), grade_ - 1);
    // Requested only now, because the answer builds the greeting from the nickname stored above.
    requestChallengeUsers();
    requestBooksWhenKnown();
}

void QWJ_Main_ViewController::termLoaded(const json& payload) {
    term_ = intForKey(payload, "term");
    if (auto app = AppDelegate::shared())
        titleFromList(semesterbutton, app->qw_termArray(), term_ - 1);
    // Whichever of this answer and the profile comes second passes the check in there and sends
    // the request; the earlier one stops at it.
    requestBooksWhenKnown();
}

void QWJ_Main_ViewController::booksLoaded(const json& payload) {
    const json* books = objectForKeyNotNull(payload, "BOOKS");
    // A missing "BOOKS" or a value that is no list is stored as an empty array, so the books of
    // the previous choice cannot be opened under the new one.
    json arrived = books && books->is_array() ? *books : json::array();
    // Other subjects (another grade or term) start again at the first page: the page shown may
    // lie past the last page of a shorter list.
    const bool changed = arrived != booksArray_;
    // Has to follow the comparison, as it overwrites the old list and moves the new one away.
    booksArray_ = std::move(arrived);
    showSubjectsForBooks(booksArray_.size());
    // Only x returns to 0. An unchanged list leaves the pupil on the current page.
    if (changed && contentScrollView)
        contentScrollView->setContentOffset({0, contentScrollView->contentOffset().y});
    // Called directly, so that the arrows are set even when the offset did not move and no
    // scrolling is reported.
    scrollViewDidScroll(contentScrollView);
}

void QWJ_Main_ViewController::requestChallengeUsers() {
    Api::init(self<QWJ_Main_ViewController>(), kUsersTag)->getNumOfChallengeUsers();
}

void QWJ_Main_ViewController::requestBooksWhenKnown() {
    // Grades and terms count from 1, which leaves 0 free for "unknown".
    if (grade_ == 0 || term_ == 0) return;
    const std::string userid = AppDelegate::shared() ? AppDelegate::shared()->qw_userid() : "";
    Api::init(self<QWJ_Main_ViewController>(), kBookTag)->qw_studyBook(1, 1, grade_, term_, userid);
}

// Chemistry stands on the third page, physics beside English on the second.
void QWJ_Main_ViewController::showSubjectsForBooks(std::size_t books) {
    // Layouts exist for three, four and five books. With any other count, an empty list included,
    // the buttons and the width stay, and studyBtn turns down tags beyond the list.
    if (books < 3 || books > 5) return;
    show(huaXueBtn, books == 5);
    if (books == 3) show(wuLiBtn, false);
    // Five books give 3 * 320 = 960 points, three or four give 640; this width limits how far the
    // pages can be dragged.
    if (contentScrollView)
        contentScrollView->setContentSize({books == 5 ? 3 * kPageWidth : 2 * kPageWidth, 169});
}

// Sets the buttons as soon as a grade is picked, before the books arrive; showSubjectsForBooks
// then adjusts them by the number of books. Grade 7 hides physics and chemistry, grade 9 shows
// both.
void QWJ_Main_ViewController::showSubjectsForGrade(int grade) {
    show(wuLiBtn, grade >= 8);
    if (grade == 8 && huaXueBtn) huaXueBtn->setHidden(true);
    if (grade != 8) show(huaXueBtn, grade == 9);
}

void QWJ_Main_ViewController::scrollViewDidScroll(const std::shared_ptr<UIScrollView>& scrollView) {
    // Null and other scroll views are ignored. Pages count from 0: an offset of 640 gives page 2,
    // while 160 in the middle of a drag gives 0.5, which matches no page.
    if (!scrollView || scrollView != contentScrollView) return;
    showArrows(scrollView->contentOffset().x / kPageWidth);
}

// Between pages and beyond the third the arrows stay as they are.
void QWJ_Main_ViewController::showArrows(double page) {
    auto previous = p_StepBtn_.lock();
    // Comparing a double exactly works here, since 0, 320 and 640 divide by 320 without rounding.
    if (page == 0) {
        show(previous, false);
        show(n_StepBtn_, true);
    } else if (page == 1) {
        show(previous, true);
        // A third page exists from five books on, in line with the width set in
        // showSubjectsForBooks.
        show(n_StepBtn_, booksArray_.size() >= 5);
    } else if (page == 2) {
        show(previous, true);
        show(n_StepBtn_, false);
    }
}

void QWJ_Main_ViewController::p_StepBtn(const id&) {
    moveSubjectPages(-kPageWidth);
}

void QWJ_Main_ViewController::n_StepBtn(const id&) {
    moveSubjectPages(kPageWidth);
}

void QWJ_Main_ViewController::moveSubjectPages(double dx) {
    // The block captures this copy of the pointer, so it holds the scroll view itself and does not
    // depend on the screen.
    auto pages = contentScrollView;
    if (!pages) return;
    UIView::animateWithDuration(kPageTurnDuration, [pages, dx] {
        // The target is the current offset plus dx, so -320 leads from 320 to 0. It is not checked
        // against the width; showArrows takes away the arrow that would lead out of the range.
        CGPoint at = pages->contentOffset();
        pages->setContentOffset({at.x + dx, at.y});
    });
}

void QWJ_Main_ViewController::gradebuttonpressed(const id& sender) {
    // Hidden while the list is open; pickGrade shows it again after a choice, arrowdownmiss for
    // category 1.
    if (leftImg) leftImg->setHidden(true);
    auto button = std::dynamic_pointer_cast<UIView>(sender);
    // A sender that is no view gives an empty rectangle at the origin, so the list still opens.
    CGRect anchor = button ? button->frame() : CGRect{};
    anchor.origin.y += 70;
    openList(1, CGRectMake(175, 64, 100, 270), anchor, 1, true, UIColor::blackColor());
}

void QWJ_Main_ViewController::semesterbuttonpressed(const id& sender) {
    if (rightImg) rightImg->setHidden(true);
    auto button = std::dynamic_pointer_cast<UIView>(sender);
    CGRect anchor = button ? button->frame() : CGRect{};
    anchor.origin.y += 70;
    // Category 2 makes arrowdownmiss bring back rightImg, the picture hidden above.
    openList(2, CGRectMake(175, 64, 100, 60), anchor, 2, true, UIColor::blackColor());
}

void QWJ_Main_ViewController::showMenuNew() {
    CGRect anchor = MenuButton ? MenuButton->frame() : CGRect{};
    // This menu hides no picture, so it asks for no report of an outside touch, and the category 0
    // is not used.
    openList(3, CGRectMake(175, 64, 140, 130), anchor, 0, false,
             UIColor::colorWithRed(0.6, 0.4, 0.2, 1));
}

void QWJ_Main_ViewController::openList(int kind, const CGRect& frame, const CGRect& anchor,
                                       int category, bool reportsOutsideTouch,
                                       std::shared_ptr<UIColor> baseColor) {
    // Each opening makes a new list and popover. The members own them and let go of the previous
    // pair.
    MenuView = std::make_shared<Menu>(frame);
    MenuView->setDelegate(self<NSObject>());
    MenuView->selectGradeOrTerm(kind);
    MenuView->layer().cornerRadius = 5;
    MenuView->setClipsToBounds(true);
    view()->addSubview(MenuView);
    myPopover = std::make_shared<PopoverController>(MenuView);
    myPopover->setCornerRadius(2);
    // The category tells arrowdownmiss which picture to restore, so it is set together with the
    // delegate.
    if (reportsOutsideTouch) {
        myPopover->setCategory(category);
        myPopover->setDelegate(self<NSObject>());
    }
    myPopover->setBaseColor(std::move(baseColor));
    myPopover->setGradient(false);
    // The anchor is in TopView's coordinates but the popover is placed in the screen's view, hence
    // the conversion. Without a TopView it is used as given.
    CGRect at = TopView ? TopView->convertRectToView(anchor, view().get()) : anchor;
    myPopover->presentPopoverFromRect(at, view(), PopoverArrowDirection::Any, true);
}

void QWJ_Main_ViewController::arrowdownmiss(int category) {
    if (category == 1) {
        if (leftImg) leftImg->setHidden(false);
    } else if (rightImg) {
        rightImg->setHidden(false);
    }
}

void QWJ_Main_ViewController::ClickFunctionModule(int row, int category) {
    // Closed before the row is looked at, so a row outside the list closes the popover too.
    if (myPopover) myPopover->dismissPopoverAnimated(true);
    if (category == 2) return pickTerm(row);
    if (category == 1) return pickGrade(row);
    pickFunction(row);
}

// A row beyond the list changes nothing.
void QWJ_Main_ViewController::pickTerm(int row) {
    if (row < 0 || row >= static_cast<int>(semesterArr.size())) return;
    if (rightImg) rightImg->setHidden(false);
    titleFromList(semesterbutton, semesterArr, row);
    // Rows count from 0 and terms from 1: row 1 is term 2, while the title uses the row itself.
    term_ = row + 1;
    if (grade_ != 0) requestBooksWhenKnown();
}

void QWJ_Main_ViewController::pickGrade(int row) {
    if (row < 0 || row >= static_cast<int>(gradeArr.size())) return;
    if (leftImg) leftImg->setHidden(false);
    titleFromList(gradebutton, gradeArr, row);
    grade_ = row + 1;
    // Without a term the grade is only stored; termLoaded sends the book request when the term
    // arrives.
    if (term_ == 0) return;
    showSubjectsForGrade(grade_);
    requestBooksWhenKnown();
}

void QWJ_Main_ViewController::pickFunction(int row) {
    if (row == 0) NickNameModify();
    if (row == 1) Consultationfeedback();
    if (row == 2) Quit();
}

void QWJ_Main_ViewController::studyBtn(const id& sender) {
    auto button = std::dynamic_pointer_cast<UIView>(sender);
    if (!button) return;
    const int tag = button->tag();
    // A subject button's tag is the index of its book, so tag 1 opens the second one. Before the
    // books arrive, or for a subject beyond the list, nothing opens.
    if (tag < 0 || tag >= static_cast<int>(booksArray_.size())) return;
    auto list = std::make_shared<QWJ_Section_ViewController>();
    list->initWithNibName("QWJ_Section_ViewController");
    list->setBookid(textForKey(booksArray_[static_cast<std::size_t>(tag)], "BKID"));
    // By the subject buttons' tags.
    const auto& subjects = UIUtils::getSubjectArray();
    // The name comes from the fixed subject list under the same index, not from the book record.
    if (tag < static_cast<int>(subjects.size()))
        list->setBookName(subjects[static_cast<std::size_t>(tag)]);
    // Handed to the app delegate before the push, so the reference is in place when the new screen
    // appears.
    if (auto app = AppDelegate::shared()) app->setQwj_section_ViewController(list);
    if (auto navigation = navigationController()) navigation->pushViewController(list, true);
}

void QWJ_Main_ViewController::lookStarChartBtn(const id&) {
    auto order = std::make_shared<QWJ_SJChallenge_Order>();
    order->initWithNibName("QWJ_SJChallenge_Order");
    order->setMyType(3);
    order->setKeyStr("");
    if (auto navigation = navigationController()) navigation->pushViewController(order, true);
}

void QWJ_Main_ViewController::backBtn(const id&) {
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

// The screens of the side menu belong to other subsystems and are made by name; one that is
// not there yet opens nothing.
void QWJ_Main_ViewController::pushByName(const std::string& className) {
    // The cast also gives null for an object that is no view controller.
    auto screen = std::dynamic_pointer_cast<UIViewController>(InterfaceOwners::make(className));
    if (!screen) return;
    screen->initWithNibName(className);
    // Only screens that implement UserProfileTaker receive the name and the phone number, and they
    // get them before the push.
    if (auto* taker = dynamic_cast<UserProfileTaker*>(screen.get())) {
        taker->setUserName(userName_);
        taker->setPhoneNum(userPhoneNum_);
    }
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

void QWJ_Main_ViewController::NickNameModify() {
    pushByName("NCXGViewController");
}

void QWJ_Main_ViewController::Consultationfeedback() {
    pushByName("ZXFKViewController");
}

void QWJ_Main_ViewController::Quit() {
    // This only asks; the sign-out follows in clickedButtonAtIndex when "确定", index 1, is chosen.
    auto alert = std::make_shared<UIAlertView>("提示", "你是否要注销？", self<NSObject>(), "取消",
                                               std::vector<std::string>{"确定"});
    alert->setTag(kQuitAlertTag);
    alert->show();
}

void QWJ_Main_ViewController::clickedButtonAtIndex(const std::shared_ptr<UIAlertView>& alertView,
                                                   int index) {
    // The update offer is told apart by its tag; an answer to any other alert is read as one to
    // the sign-out question.
    if (alertView && alertView->tag() == kUpdateAlertTag) {
        if (index == 1) openStorePage();
        return;
    }
    if (index == 1) signOut();
}

// The remembered account stays; neither automatic sign-in nor the filled fields do, and the
// password leaves the credential store.
void QWJ_Main_ViewController::signOut() {
    // The stored sign-in and the session are cleared first, so the pupil is signed out even when
    // no sign-in screen can be made.
    RememberedSignIn::signOut();
    if (auto app = AppDelegate::shared()) app->clearPupilSession();
    auto signIn = std::dynamic_pointer_cast<UIViewController>(
        InterfaceOwners::make("QWJDS_Login_ViewController"));
    if (!signIn) return;
    signIn->initWithNibName("QWJDS_Login_ViewController");
    if (auto navigation = navigationController()) navigation->pushViewController(signIn, true);
}

std::filesystem::path QWJ_Main_ViewController::getUserFilePath() {
    return RememberedSignIn::file();
}

std::filesystem::path QWJ_Main_ViewController::getLoginFilePath() {
    return AppHome::documents() / "login.plist";
}

// The lookup runs on the network thread; the screen stays usable until its answer decides.
void QWJ_Main_ViewController::versionRefresh() {
    // One lookup at a time: a further call while one is running is dropped.
    if (storeLookup_ && !storeLookup_->isFinished()) return;
    // Held weakly, so a running lookup does not keep the screen alive, and an answer that comes
    // after its end is ignored.
    std::weak_ptr<QWJ_Main_ViewController> weak = self<QWJ_Main_ViewController>();
    auto answered = [weak](const HttpResponse& response) {
        if (auto me = weak.lock()) me->storeAnswered(response.parsed.get());
    };
    // Parsed on the network thread.
    storeLookup_ =
        HttpClient("", {.parseJson = true, .decodeText = true})
            .post(Settings::shared().storeLookupUrl, answered, [](const HttpResponse&) {});
}

// The texts are compared: any difference, an older store version too, offers the update.
void QWJ_Main_ViewController::storeAnswered(const json* answer) {
    auto latest = storeVersion(answer);
    // An answer without a usable version shows no alert.
    if (!latest) return;
    const std::string running = NSBundle::infoValue("CFBundleShortVersionString");
    std::shared_ptr<UIAlertView> alert;
    if (*latest == running) {
        alert = std::make_shared<UIAlertView>(
            "版本提示", fill("当前应用的版本是%@,最新版本是%@", {running, *latest}),
            self<NSObject>(), "我知道了");
    } else {
        alert = std::make_shared<UIAlertView>(
            "版本更新",
            "亲爱的同学们，\"青梧竞答赛\"已经发布新版本了，欢迎前往iTunes store下载最新版本！",
            self<NSObject>(), "以后再说", std::vector<std::string>{"前往下载"});
        // Needed by clickedButtonAtIndex: without this tag, "前往下载" at index 1 would sign the pupil
        // out instead of opening the store page.
        alert->setTag(kUpdateAlertTag);
    }
    alert->show();
}

void QWJ_Main_ViewController::openStorePage() {
    UIApplication::sharedApplication()->openURL(Settings::shared().storePageUrl);
}

void QWJ_Main_ViewController::tiaozhuan(const id&) {
    auto application = UIApplication::sharedApplication();
    // Asks first whether an installed app takes the scheme, so that its absence leads to the
    // message below.
    if (application->canOpenURL(kCompanionApp)) {
        application->openURL(kCompanionApp);
        return;
    }
    auto alert = std::make_shared<UIAlertView>("提示", "本手机暂没有安装'澄音口语练习'",
                                               self<NSObject>(), "确定");
    alert->show();
}

void QWJ_Main_ViewController::LookIsHaveActivity() {
    // The screen owns the banner, so a shared pointer captured in the banner's callback could let
    // the two keep each other alive.
    std::weak_ptr<QWJ_Main_ViewController> weak = self<QWJ_Main_ViewController>();
    activityBanner_ = std::make_shared<ActivityBanner>(self<FLViewController>(), [weak] {
        if (auto home = weak.lock()) home->NickNameModify();
    });
    activityBanner_->LookIsHaveActivity();
}

// This and the next three methods do nothing until viewDidLoad has made the banner.
void QWJ_Main_ViewController::displayActivity() {
    if (activityBanner_) activityBanner_->displayActivity();
}

void QWJ_Main_ViewController::runTimePage() {
    if (activityBanner_) activityBanner_->runTimePage();
}

void QWJ_Main_ViewController::turnPage() {
    if (activityBanner_) activityBanner_->turnPage();
}

void QWJ_Main_ViewController::EnterTheActivity(const id& sender) {
    if (activityBanner_) activityBanner_->EnterTheActivity(sender);
}
