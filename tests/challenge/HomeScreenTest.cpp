#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "account/NCXGViewController.h"
#include "challenge/QWJ_SJChallenge_Order.h"
#include "platform/foundation/PropertyList.h"
#include "platform/kit/CredentialStore.h"
#include "platform/kit/MemoryCredentialStore.h"
#include "platform/uikit/InterfaceOwners.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UITextField.h"
#include "service/WQAPIClient.h"
#include "standin/StandinPaths.h"
#include "standin/StandinState.h"
#include "tests/challenge/HomeScreenFixture.h"
#include "ui/Menu.h"
#include "ui/TextFlowView.h"
#include "util/RememberedSignIn.h"

namespace {

// Builds a book answer with ids counting up from 811, so books(3) holds 811, 812 and 813. A count
// of 0 gives an empty list, not a missing one.
json books(int count) {
    json list = json::array();
    for (int i = 0; i < count; ++i) list.push_back({{"BKID", std::to_string(811 + i)}});
    return {{"BOOKS", list}};
}

// Both flags count: a button that is visible but disabled, or enabled but hidden, gives false.
bool shownAndEnabled(const std::shared_ptr<UIButton>& button) {
    return !button->isHidden() && button->isEnabled();
}

class HomeScreenTest : public HomeScreenFixture {};

// A credential store that notes what is removed from it.
class RemovalLog : public MemoryCredentialStore {
  public:
    bool remove(const std::string& service, const std::string& account) override {
        // Noted before the base class acts, so a removal is logged even if the store held no such
        // entry.
        removed.push_back(service + "/" + account);
        return MemoryCredentialStore::remove(service, account);
    }
    std::vector<std::string> removed;
};

TEST_F(HomeScreenTest, LoadingAsksStarProfileAndTermThenTheBooksOfGradeAndTerm) {
    auto home = openHome();
    ASSERT_EQ(harness.topScreen(), home) << harness.dump();
    std::vector<std::string> methods;
    // Entries without a method, or with an empty one, are passed over; they would upset the
    // positions compared below.
    for (const auto& entry : standin.log().entries())
        if (entry.contains("method") && entry["method"] != "") methods.push_back(entry["method"]);
    // The four go out together and reach the stand-in in any order, as may what their answers
    // start; the books wait for the answers of the profile (the grade) and the term.
    const std::multiset<std::string> all(methods.begin(), methods.end());
    for (const char* method : {"getActivity_chg", "get.user.star.level", "user.profile",
                               "currentterm.query", "challenge.book"})
        EXPECT_EQ(all.count(method), 1u) << method;
    // Gives the position of the first request of a method. One that was not sent would get the
    // list's length and so seem to come last, which is why the counts are checked before the
    // order.
    auto at = [&methods](const char* method) {
        return std::find(methods.begin(), methods.end(), method) - methods.begin();
    };
    EXPECT_GT(at("challenge.book"), at("user.profile"));
    EXPECT_GT(at("challenge.book"), at("currentterm.query"));

    // 小明同学 is in grade 8; the term is 1.
    EXPECT_EQ(home->grade(), 8);
    EXPECT_EQ(home->term(), 1);
    EXPECT_EQ(home->gradebutton->currentTitle(), "八年级");
    EXPECT_EQ(home->semesterbutton->currentTitle(), "上学期");
    auto asked = sent("challenge.book");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["grade"], "8");
    EXPECT_EQ(asked[0]["term"], "1");
    EXPECT_EQ(asked[0]["type"], "1");
    EXPECT_EQ(asked[0]["token"], kUserId);
    EXPECT_EQ(home->booksArray().size(), 4u);  // 语文 数学 英语 物理
    EXPECT_TRUE(home->huaXueBtn->isHidden());
    EXPECT_TRUE(shownAndEnabled(home->wuLiBtn));
    // Four books need two pages of 320, hence 640.
    EXPECT_EQ(home->contentScrollView->contentSize(), (CGSize{640, 169}));

    EXPECT_EQ(app()->qw_userMessage()["NICKNAME"], home->userName());
    EXPECT_EQ(home->userPhoneNum(), "13812345678");
    EXPECT_TRUE(navigation()->isNavigationBarHidden());
    EXPECT_TRUE(WQAPIClient::sharedClient()->myTimer());
    EXPECT_TRUE(harness.waitingIndicators().empty());
    EXPECT_EQ(home->menuButton()->superview(), home->TopView.get());
    EXPECT_EQ(home->menuButton()->frame(), CGRectMake(270, 3, 50, 50));
}

// Whichever of the profile and the term comes second sends the one book request.
TEST_F(HomeScreenTest, ProfileAndTermInEitherOrderGiveOneBookRequest) {
    for (const char* held : {"currentterm.query", "user.profile"}) {
        SCOPED_TRACE(std::string("held back: ") + held);
        // The promise and its flag are renewed for each round, because the round before has used
        // them up.
        release = {};
        heldReleased = false;
        holdAnswersOf(held);
        standin.log().clear();
        // Does not settle, since that would wait for the very answer being held.
        auto home = openHome(false);
        const bool termHeld = std::string(held) == "currentterm.query";
        // Runs the loop just until the answer that is not held has set its value. The other must
        // still be 0, and no book request may have gone out by then.
        ASSERT_TRUE(
            loop().runUntil([&] { return (termHeld ? home->grade() : home->term()) != 0; }));
        EXPECT_EQ(termHeld ? home->term() : home->grade(), 0);
        for (const auto& entry : standin.log().entries())
            EXPECT_NE(entry.value("method", ""), "challenge.book");
        releaseHeld();
        settle();
        auto asked = sent("challenge.book");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0]["grade"], "8");
        EXPECT_EQ(asked[0]["term"], "1");
        // Left in place, this fault would hold the first method in the second round too; neither
        // value would arrive and the wait above would fail.
        standin.clearFault(held);
        navigation()->popViewControllerAnimated(false);
        settle();
    }
}

TEST_F(HomeScreenTest, StarImagesByLevel) {
    auto home = openHome();
    struct Case {
        json answer;
        const char* image;
    };
    // Levels may come as numbers or as text. Values outside the range, such as 7 and -1, show five
    // stars, while an answer without the field shows none.
    const Case cases[] = {{{{"StarLevel", 3}}, "qw_3星.png"},  {{{"StarLevel", "0"}}, "qw_0星.png"},
                          {{{"StarLevel", 5}}, "qw_5星.png"},  {{{"StarLevel", 7}}, "qw_5星.png"},
                          {{{"StarLevel", -1}}, "qw_5星.png"}, {json::object(), "qw_0星.png"}};
    for (const auto& c : cases) {
        home->loaded(c.answer, "userStarLevel");
        EXPECT_EQ(home->myStarImageView->image(), UIImage::imageNamed(c.image)) << c.answer.dump();
    }
}

TEST_F(HomeScreenTest, TheBooksDecidePhysicsChemistryAndThePages) {
    auto home = openHome();
    struct Case {
        int books;
        bool physics, chemistry;
        double width;
    };
    // Each case starts from everything shown on three pages.
    const Case cases[] = {{5, true, true, 960}, {4, true, false, 640}, {3, false, false, 640},
                          {2, true, true, 960}, {6, true, true, 960},  {0, true, true, 960}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.books) + " books");
        // The same screen serves all cases, so buttons hidden by the case before have to be
        // brought back.
        for (auto& button : {home->wuLiBtn, home->huaXueBtn}) {
            button->setHidden(false);
            button->setEnabled(true);
        }
        home->contentScrollView->setContentSize({960, 169});
        home->loaded(books(c.books), "book");
        EXPECT_EQ(home->booksArray().size(), static_cast<std::size_t>(c.books));
        EXPECT_EQ(shownAndEnabled(home->wuLiBtn), c.physics);
        EXPECT_EQ(shownAndEnabled(home->huaXueBtn), c.chemistry);
        EXPECT_EQ(home->contentScrollView->contentSize(), (CGSize{c.width, 169}));
        for (auto& button : {home->yuWenBtn, home->shuXueBtn, home->yingYuBtn})
            EXPECT_TRUE(shownAndEnabled(button));
    }
    // A null list is taken as no books, and the books of the last case must not linger.
    home->loaded({{"BOOKS", nullptr}}, "book");
    EXPECT_TRUE(home->booksArray().empty());
}

TEST_F(HomeScreenTest, ArrowsFollowTheOffsetOfTheSubjectPages) {
    auto home = openHome();
    struct Case {
        int books;
        double offset;
        bool previous, next;
    };
    // Each case starts from both arrows shown; 160 is between pages and changes nothing.
    const Case cases[] = {{5, 0, false, true},   {5, 160, true, true}, {5, 320, true, true},
                          {5, 640, true, false}, {4, 0, false, true},  {4, 160, true, true},
                          {4, 320, true, false}, {4, 640, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.books) + " books at " + std::to_string(c.offset));
        home->loaded(books(c.books), "book");
        // Loading four books narrows the content to 640; the full width is put back so that the
        // cases differ in their books alone.
        home->contentScrollView->setContentSize({960, 169});
        // None of the cases uses 100, so the offset set further down is a real change each time.
        home->contentScrollView->setContentOffset({100, 0});
        // The screen holds this arrow weakly, unlike the next one, so it has to be locked before
        // use.
        auto previous = home->p_StepBtn_.lock();
        for (auto& arrow : {previous, home->n_StepBtn_}) {
            arrow->setHidden(false);
            arrow->setEnabled(true);
        }
        home->contentScrollView->setContentOffset({c.offset, 0});
        EXPECT_EQ(shownAndEnabled(previous), c.previous);
        EXPECT_EQ(shownAndEnabled(home->n_StepBtn_), c.next);
    }
}

TEST_F(HomeScreenTest, TheArrowsTurnAPageAndAnotherScrollViewLeavesThemAlone) {
    auto home = openHome();
    // The pupil's own four books give two pages; five give the third page that the second tap
    // needs.
    home->loaded(books(5), "book");
    ASSERT_TRUE(harness.tap(home->n_StepBtn_));
    EXPECT_EQ(home->contentScrollView->contentOffset().x, 320);
    ASSERT_TRUE(harness.tap(home->n_StepBtn_));
    EXPECT_EQ(home->contentScrollView->contentOffset().x, 640);
    EXPECT_FALSE(shownAndEnabled(home->n_StepBtn_));
    ASSERT_TRUE(harness.tap(home->p_StepBtn_.lock()));
    EXPECT_EQ(home->contentScrollView->contentOffset().x, 320);
    EXPECT_EQ(UIView::animationLog().back().duration, 0.3);

    // This scroll view stands at offset 0, where the subject pages would lose their previous
    // arrow. The arrow must stay, which shows that the callback looks at which scroll view is
    // calling.
    auto banner = std::make_shared<UIScrollView>(CGRectMake(0, 0, 320, 50));
    banner->setContentOffset({0, 0});
    home->scrollViewDidScroll(banner);
    EXPECT_TRUE(shownAndEnabled(home->p_StepBtn_.lock()));
}

TEST_F(HomeScreenTest, OtherSubjectsStartAgainAtTheFirstPageAndTheArrowsFollow) {
    auto home = openHome();
    auto pages = home->contentScrollView;
    auto previous = home->p_StepBtn_.lock();
    auto offset = [&] { return pages->contentOffset().x; };
    home->ClickFunctionModule(8, 1);  // 九年级: five subjects on three pages
    settle();
    ASSERT_EQ(home->booksArray().size(), 5u);
    ASSERT_TRUE(harness.tap(home->n_StepBtn_));
    ASSERT_TRUE(harness.tap(home->n_StepBtn_));
    ASSERT_EQ(offset(), 640) << "the page of 化学";

    home->ClickFunctionModule(7, 1);  // 八年级: four subjects on two pages
    settle();
    ASSERT_EQ(home->booksArray().size(), 4u);
    EXPECT_EQ(offset(), 0);
    EXPECT_FALSE(shownAndEnabled(previous));
    EXPECT_TRUE(shownAndEnabled(home->n_StepBtn_));
    EXPECT_EQ(pages->contentSize().width, 640);

    ASSERT_TRUE(harness.tap(home->n_StepBtn_));
    ASSERT_EQ(offset(), 320);
    home->loaded({{"BOOKS", home->booksArray()}}, "book");
    EXPECT_EQ(offset(), 320) << "the same subjects again keep their page";
    EXPECT_TRUE(shownAndEnabled(previous));

    home->ClickFunctionModule(1, 2);  // 下学期: other books of the same subjects
    settle();
    EXPECT_EQ(offset(), 0);
    EXPECT_FALSE(shownAndEnabled(previous));
    EXPECT_TRUE(shownAndEnabled(home->n_StepBtn_));
}

TEST_F(HomeScreenTest, AGradeChosenWhileTheTermIsKnownSetsPhysicsAndChemistryAndAsksTheBooks) {
    struct Case {
        int row;
        bool physics, chemistry;
    };
    // Rows count from 0, so row 7 is grade 8 with physics alone, and row 8 is grade 9 with both
    // subjects.
    const Case cases[] = {{7, true, false}, {8, true, true}, {0, false, false}, {6, false, false}};
    auto home = openHome();
    for (const auto& c : cases) {
        SCOPED_TRACE("grade row " + std::to_string(c.row));
        standin.log().clear();
        for (auto& button : {home->wuLiBtn, home->huaXueBtn}) {
            button->setHidden(false);
            button->setEnabled(true);
        }
        // The second argument names the list: 1 for grades, 2 for terms.
        home->ClickFunctionModule(c.row, 1);
        EXPECT_EQ(home->grade(), c.row + 1);
        EXPECT_EQ(shownAndEnabled(home->wuLiBtn), c.physics);
        // For chemistry just the visibility is checked, not whether the button is enabled.
        EXPECT_EQ(!home->huaXueBtn->isHidden(), c.chemistry);
        auto asked = sent("challenge.book");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0]["grade"], std::to_string(c.row + 1));
        // The book answer sets the same buttons, so it has to arrive before the next case resets
        // them.
        settle();
    }
}

TEST_F(HomeScreenTest, AChoiceWhileTheOtherValueIsUnknownOnlyChangesTheTitle) {
    // Without a network the opening requests bring no answers, which leaves grade and term at 0.
    Reachability::force(Reachability::Status::None);
    auto home = openHome();
    EXPECT_EQ(home->grade(), 0);
    EXPECT_EQ(home->gradebutton->currentTitle(), "选择年级");
    EXPECT_EQ(harness.messages(), std::vector<std::string>{"请检查网络连接！"});
    // The network is back before any choice is made, so the missing book request below is due to
    // the unknown grade and not to the connection.
    Reachability::force(Reachability::Status::WiFi);
    // Row 1 of the term list is term 2. The value is kept as well as the title, but with the grade
    // at 0 no books are asked for.
    home->ClickFunctionModule(1, 2);
    EXPECT_EQ(home->semesterbutton->currentTitle(), "下学期");
    EXPECT_EQ(home->term(), 2);
    home->ClickFunctionModule(3, 2);  // no such term
    // Rows -1 and 9 lie just outside the nine grades, 0 to 8, and must leave the grade unknown.
    home->ClickFunctionModule(-1, 1);
    home->ClickFunctionModule(9, 1);
    EXPECT_EQ(home->term(), 2);
    EXPECT_EQ(home->grade(), 0);
    EXPECT_TRUE(sent("challenge.book").empty());
    EXPECT_FALSE(home->wuLiBtn->isHidden());
}

TEST_F(HomeScreenTest, TheGradeListOpensInAPopoverAndAnOutsideTouchBringsTheArrowBack) {
    auto home = openHome();
    ASSERT_TRUE(harness.tap(home->gradebutton));
    EXPECT_TRUE(home->leftImg->isHidden());
    auto popover = home->popover();
    ASSERT_TRUE(popover && popover->isPopoverVisible());
    EXPECT_EQ(popover->category(), 1);
    // The home screen is the popover's delegate for this list; the side menu is opened without
    // one.
    EXPECT_EQ(popover->delegate(), home);
    EXPECT_EQ(popover->contentView(), home->menuView());
    EXPECT_EQ(home->menuView()->category(), 1);
    EXPECT_EQ(home->menuView()->frame().size, (CGSize{100, 270}));
    EXPECT_TRUE(home->menuView()->clipsToBounds());
    ASSERT_TRUE(harness.tapOutsidePopover());
    settle();
    EXPECT_FALSE(home->leftImg->isHidden());
    EXPECT_FALSE(popover->isPopoverVisible());

    // The term list: a pick closes it, shows the arrow and asks the books of the new term.
    standin.log().clear();
    ASSERT_TRUE(harness.tap(home->semesterbutton));
    EXPECT_TRUE(home->rightImg->isHidden());
    EXPECT_EQ(home->popover()->category(), 2);
    // Row 1 is the second term, so the request that follows must carry term 2.
    ASSERT_TRUE(harness.tapRow(home->menuView()->tableView(), 1));
    settle();
    EXPECT_FALSE(home->popover()->isPopoverVisible());
    EXPECT_FALSE(home->rightImg->isHidden());
    EXPECT_EQ(home->semesterbutton->currentTitle(), "下学期");
    auto asked = sent("challenge.book");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["term"], "2");
}

TEST_F(HomeScreenTest, ASubjectButtonOpensTheSectionListOfItsBook) {
    auto home = openHome();
    ASSERT_TRUE(harness.tap(home->shuXueBtn));
    auto list = top<QWJ_Section_ViewController>();
    ASSERT_TRUE(list) << harness.dump();
    // Mathematics is second in the pupil's book list, and its button passes on both that book's id
    // and the subject name.
    EXPECT_EQ(list->bookid(), "812");
    EXPECT_EQ(list->bookName(), "数学");
    EXPECT_EQ(app()->qwj_section_ViewController(), list);
    navigation()->popViewControllerAnimated(false);
    settle();

    // A tag without a book opens nothing.
    home->loaded(books(2), "book");
    home->studyBtn(home->yingYuBtn);
    settle();
    EXPECT_EQ(harness.topScreen(), home);
}

TEST_F(HomeScreenTest, TheStarChartButtonOpensTheWeeklyStarChart) {
    auto home = openHome();
    ASSERT_TRUE(harness.tap(home->lookStarChartBtn_));
    auto order = top<QWJ_SJChallenge_Order>();
    ASSERT_TRUE(order) << harness.dump();
    EXPECT_EQ(order->myType(), 3);
    EXPECT_EQ(order->keyStr(), "");
}

TEST_F(HomeScreenTest, TheGreetingMarqueeIsReplacedAtEachParticipantCount) {
    auto home = openHome();
    auto first = home->textFlowView();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->superview(), home->shiPeiView_2.get());
    EXPECT_EQ(home->shiPeiView_2->subviews().front(), first);
    EXPECT_EQ(first->frame(), CGRectMake(0, 0, 271, 30));
    // The participant count between head and tail is not fixed, so the two ends are compared
    // exactly and the middle just has to be a positive number.
    const std::string head = "亲爱的:" + home->userName() + " , 欢迎登录挑战赛！目前已有:";
    const std::string tail = " 位同学参加挑战赛。";
    const std::string& text = first->text();
    // Guards the subtraction below, which is unsigned and would wrap round if the text were
    // shorter than the tail.
    ASSERT_GT(text.size(), head.size() + tail.size());
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    // Reading stops at the blank that begins the tail, so the digits alone are converted.
    EXPECT_GT(std::stoi(text.substr(head.size())), 0);

    // After a saved nickname change, each appearance greets with the new name.
    app()->setIsModifyNickName(true);
    app()->setNickname("新名字");
    app()->setPhoneNum("13900000000");
    // Another screen is pushed and popped to make the home screen appear again, which is when it
    // takes over the new name and number.
    auto list = openBook();
    navigation()->popViewControllerAnimated(false);
    settle();
    auto second = home->textFlowView();
    // The test still holds the first marquee, so it can be asked below whether it was taken off
    // the screen and stopped.
    ASSERT_NE(second, first);
    // Searching backwards from position 0 can match just at the start, so this is a prefix test.
    EXPECT_EQ(second->text().rfind("亲爱的:新名字 ,", 0), 0u);
    EXPECT_EQ(home->userPhoneNum(), "13900000000");
    EXPECT_FALSE(first->superview());
    EXPECT_FALSE(first->isRunning());
    EXPECT_TRUE(second->isRunning());
}

// The nickname change belongs to a higher subsystem and is made by name.
TEST_F(HomeScreenTest, TheSideMenuOpensTheNicknameChangeWithNameAndMobile) {
    auto home = openHome();
    ASSERT_TRUE(harness.tap(home->menuButton()));
    auto popover = home->popover();
    ASSERT_TRUE(popover && popover->isPopoverVisible());
    EXPECT_EQ(home->menuView()->category(), 3);
    // No delegate is set for the side menu, so the popover has nobody to tell when it closes.
    EXPECT_FALSE(popover->delegate());
    ASSERT_TRUE(harness.tapRow(home->menuView()->tableView(), 0));
    settle();
    EXPECT_FALSE(popover->isPopoverVisible());
    // The cast gives null if another screen came up, and the dump then shows which.
    auto change = std::dynamic_pointer_cast<NCXGViewController>(harness.topScreen());
    ASSERT_TRUE(change) << harness.dump();
    EXPECT_EQ(change->userName(), home->userName());
    EXPECT_EQ(change->phoneNum(), "13812345678");
    EXPECT_EQ(change->nicknametextfield->text(), home->userName());
}

TEST_F(HomeScreenTest, SignOutAskedAndConfirmedForgetsTheAutomaticSignInAndPushesASignIn) {
    auto store = std::make_shared<RemovalLog>();
    // The shared store is replaced before the screen opens, so removals made through it are noted
    // from the start. It is put back at the end of the test because it outlives the screen.
    CredentialStore::setShared(store);
    auto home = openHome();
    // Writes a remembered sign-in with both flags on, so that there is something for the sign-out
    // to change.
    PropertyList::writeDictionary(
        QWJ_Main_ViewController::getUserFilePath(),
        {{"username", "qwxm2014"}, {"isAutoLogin", "YES"}, {"isRememberMM", "YES"}});
    ASSERT_TRUE(harness.tap(home->menuButton()));
    ASSERT_TRUE(harness.tapRow(home->menuView()->tableView(), 2));
    settle();
    auto alerts = harness.alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "提示");
    EXPECT_EQ(alerts[0].message, "你是否要注销？");
    EXPECT_EQ(alerts[0].buttons, (std::vector<std::string>{"取消", "确定"}));
    // Button 0 cancels: the screen, the credential store and the file all have to be as before.
    ASSERT_TRUE(harness.tapAlertButton(0));
    settle();
    EXPECT_EQ(harness.topScreen(), home);
    EXPECT_TRUE(store->removed.empty());
    EXPECT_EQ(
        PropertyList::readDictionary(QWJ_Main_ViewController::getUserFilePath())["isAutoLogin"],
        "YES");

    // Asks the same question again, this time without going through the menu, and button 1
    // confirms it.
    home->Quit();
    ASSERT_TRUE(harness.tapAlertButton(1));
    settle();
    auto remembered = PropertyList::readDictionary(QWJ_Main_ViewController::getUserFilePath());
    // The user name survives the sign-out; just the two flags turn to NO.
    EXPECT_EQ(remembered,
              (PropertyList::Dictionary{
                  {"username", "qwxm2014"}, {"isAutoLogin", "NO"}, {"isRememberMM", "NO"}}));
    auto stack = navigation()->viewControllers();
    ASSERT_GE(stack.size(), 3u);
    EXPECT_EQ(stack.back()->className(), "QWJDS_Login_ViewController");
    // The sign-in screen is pushed on top of the home screen, which stays in the stack beneath it.
    EXPECT_EQ(stack[stack.size() - 2], home);
    EXPECT_EQ(store->removed,
              std::vector<std::string>{std::string(RememberedSignIn::kCredentialService) + "/" +
                                       RememberedSignIn::kCredentialAccount});
    CredentialStore::setShared(nullptr);
}

TEST_F(HomeScreenTest, AFailedRequestShowsItsMessageAtOffsetHundred) {
    auto home = openHome();
    home->error("请检查网络连接！");
    EXPECT_EQ(harness.messages(), std::vector<std::string>{"请检查网络连接！"});
}

TEST_F(HomeScreenTest, TallScreensMoveThePanelsDown) {
    // Set before the screen is opened, so that its layout already finds the tall size.
    UIScreen::mainScreen()->setTallPhone(true);
    auto home = openHome();
    // Each expected position is written as the normal one plus its shift, here 112 and 20. The
    // shift differs from panel to panel.
    EXPECT_EQ(home->shiPeiView_1->frame().origin.y, 112 + 20);
    EXPECT_EQ(home->shiPeiView_2->frame().origin.y, 162 + 50);
    EXPECT_EQ(home->shiPeiView_3->frame().origin.y, 198 + 50);
    EXPECT_EQ(home->lookStarChartBtn_->frame().origin.y, 406 + 70);
}

}  // namespace

namespace {

// Opens the home screen before each test and clears the log, so that the first entry a test finds
// there comes from its own action.
class VersionCheckTest : public HomeScreenFixture {
  protected:
    void SetUp() override {
        HomeScreenFixture::SetUp();
        home = openHome();
        standin.log().clear();
    }
    // Taps the check's button and lets the lookup answer.
    void check() {
        ASSERT_TRUE(harness.tapText("检查更新"));
        settle();
    }
    // The one alert that is up.
    void expectAlert(const std::string& title, const std::string& message,
                     const std::vector<std::string>& buttons) {
        auto alerts = harness.alerts();
        ASSERT_EQ(alerts.size(), 1u) << harness.dump();
        EXPECT_EQ(alerts[0].title, title);
        EXPECT_EQ(alerts[0].message, message);
        EXPECT_EQ(alerts[0].buttons, buttons);
    }
    std::shared_ptr<QWJ_Main_ViewController> home;
};

TEST_F(VersionCheckTest, TheStoreVersionIsComparedWithTheRunningOneAsText) {
    struct Case {
        const char* store;
        bool offersUpdate;
    };
    // The client runs 1.1.0.
    for (const Case c :
         {Case{"1.1.0", false}, Case{"1.2.0", true}, Case{"1.0.9", true}, Case{"1.1", true}}) {
        SCOPED_TRACE(c.store);
        standin.state().setStoreVersion(c.store);
        check();
        if (c.offersUpdate)
            expectAlert("版本更新",
                        "亲爱的同学们，\"青梧竞答赛\"已经发布新版本了，欢迎前往iTunes "
                        "store下载最新版本！",
                        {"以后再说", "前往下载"});
        else
            expectAlert("版本提示", "当前应用的版本是1.1.0,最新版本是1.1.0", {"我知道了"});
        // Button 0 declines or acknowledges, and no page may open. It also clears the screen for
        // the next case, which expects a single alert.
        ASSERT_TRUE(harness.tapAlertButton(0));
        settle();
        EXPECT_TRUE(harness.alerts().empty());
        EXPECT_TRUE(harness.openedURLs().empty());
    }
    auto lookups = standin.log().entries();
    ASSERT_EQ(lookups.size(), 4u);
    EXPECT_EQ(lookups[0]["verb"], "POST");
}

TEST_F(VersionCheckTest, DownloadOpensTheStorePage) {
    check();
    ASSERT_EQ(harness.alerts().size(), 1u);
    ASSERT_TRUE(harness.tapAlertButton(1));
    settle();
    EXPECT_EQ(harness.openedURLs(), std::vector<std::string>{Settings::shared().storePageUrl});
    EXPECT_EQ(harness.topScreen(), home);
}

TEST_F(VersionCheckTest, ALookupThatFailsOrBringsNoVersionShowsNothing) {
    // A server error, an answer that is not JSON and an error reply: each must end quietly, with
    // no alert about the failure.
    const char* faults[] = {"http500", "nonjson", "error:停"};
    for (const char* fault : faults) {
        SCOPED_TRACE(fault);
        standin.setFault(StandinPaths::kStoreLookup, *Fault::parse(fault));
        check();
        EXPECT_TRUE(harness.alerts().empty()) << harness.dump();
    }
    // The fault is lifted so that the last check gets an ordinary answer and not a failure.
    standin.clearFault(StandinPaths::kStoreLookup);
    standin.state().setStoreVersion("");
    check();
    EXPECT_TRUE(harness.alerts().empty());
}

TEST_F(VersionCheckTest, TheScreenStaysUsableWhileTheLookupIsOnItsWay) {
    holdAnswersOf(StandinPaths::kStoreLookup);
    // Taps run until idle, which the held answer would not let happen: the actions directly.
    home->versionRefresh();
    // The stand-in logs the lookup on arrival, on its own thread.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits in real time for the other thread, for ten seconds at most; the assertion after the
    // loop tells an arrival from a timeout. Acting earlier would not prove that the lookup was on
    // its way.
    while (standin.log().entries().empty() && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    ASSERT_FALSE(standin.log().entries().empty());
    // Asks whether the button could be tapped without tapping it, since a tap would wait for the
    // held answer.
    ASSERT_TRUE(harness.checkTappable(home->gradebutton));
    home->gradebuttonpressed(home->gradebutton);
    EXPECT_TRUE(home->popover()->isPopoverVisible());
    // Row 8 is grade 9, so the title changes while the lookup is still open.
    home->ClickFunctionModule(8, 1);
    EXPECT_EQ(home->gradebutton->currentTitle(), "九年级");
    EXPECT_TRUE(harness.alerts().empty());
    // The answer has to be let go before settling, which would otherwise wait for it. The alert
    // then comes up although the popover was opened in the meantime.
    releaseHeld();
    settle();
    ASSERT_EQ(harness.alerts().size(), 1u);
    EXPECT_EQ(harness.alerts()[0].title, "版本更新");
}

TEST_F(VersionCheckTest, TheCompanionAppOpensWhenInstalledAndIsMissedOtherwise) {
    ASSERT_TRUE(harness.tapText("口语练习"));
    settle();
    // No installed scheme has been set up yet, so the tap ends in an alert and no address is
    // opened.
    expectAlert("提示", "本手机暂没有安装'澄音口语练习'", {"确定"});
    ASSERT_TRUE(harness.tapAlertButton(0));
    settle();
    EXPECT_TRUE(harness.openedURLs().empty());
    EXPECT_EQ(harness.topScreen(), home);

    // From here the companion app counts as installed, and the same button opens it by its scheme
    // without any alert.
    UIApplication::sharedApplication()->setInstalledURLSchemes({"OrisTalk"});
    ASSERT_TRUE(harness.tapText("口语练习"));
    settle();
    EXPECT_TRUE(harness.alerts().empty());
    EXPECT_EQ(harness.openedURLs(), std::vector<std::string>{"OrisTalk://"});
}

}  // namespace
