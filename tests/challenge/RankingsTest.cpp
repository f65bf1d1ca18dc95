#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "challenge/PaiHangBang_List.h"
#include "challenge/QWJ_OrderCell.h"
#include "challenge/QWJ_SJChallenge_Order.h"
#include "platform/kit/UsageStatistics.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "question/TopicViewController.h"
#include "standin/Fault.h"
#include "standin/ServiceReply.h"
#include "standin/ServiceRequest.h"
#include "tests/challenge/SectionScreenFixture.h"
#include "tests/support/LayoutCheck.h"

namespace {

constexpr int kPassedLesson = 2;  // 第2课 数的运算, passed with attempt 9001

// The values are json so that a test can mix numbers and numeric strings, such as "3" papers with
// a score of 240.
json groupRow(const char* name, json papers, json score, json time) {
    return {{"NICKNAME", name}, {"PAPERNUM", papers}, {"TOTALSCORE", score}, {"TOTALTIME", time}};
}

class RankingsTest : public SectionScreenFixture {
  protected:
    // The screen as its openers make it, pushed.
    std::shared_ptr<QWJ_SJChallenge_Order> open(int type, const std::string& key = "811") {
        auto order = std::make_shared<QWJ_SJChallenge_Order>();
        order->initWithNibName("QWJ_SJChallenge_Order");
        // Kind and key go in before the push, because loading the view already sends the request
        // that is made from them.
        order->setMyType(type);
        order->setKeyStr(key);
        navigation()->pushViewController(order, true);
        settle();
        return order;
    }
    // From now on the ranking method answers with these rows under the list key.
    void answerWith(const std::string& method, const std::string& list, const json& rows) {
        {
            // The handler reads next_ whenever a request comes in, so the lock keeps a swap of
            // rows from meeting a read halfway. It is released before the handler is registered.
            std::lock_guard lock(mutex_);
            next_ = {{list, rows}};
        }
        // The handler looks up next_ at the time of the request, not now, so a later call changes
        // the answer. All methods registered here share that one value: the rows of the latest
        // call count for each of them.
        standin.addOperation("Challenge.php", method, [this](const ServiceRequest&) {
            std::lock_guard lock(mutex_);
            return ServiceReply::response(next_);
        });
    }
    void answerGroupWith(const json& rows) {
        answerWith("get.total.score.bybookid", "CHGTotalScore", rows);
    }

    // Null until the screen has built its list. The helpers below that count rows or fetch cells
    // expect the list to exist.
    static std::shared_ptr<UITableView> table(const std::shared_ptr<QWJ_SJChallenge_Order>& o) {
        return o->paiHangBangList ? o->paiHangBangList->tvContent : nullptr;
    }
    // Counts the title row as well.
    static int rows(const std::shared_ptr<QWJ_SJChallenge_Order>& order) {
        return table(order)->numberOfRowsInSection(0);
    }
    static std::shared_ptr<UITableViewCell> cell(const std::shared_ptr<QWJ_SJChallenge_Order>& o,
                                                 int row) {
        return table(o)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
    }
    // Null for a cell of another class, so tests that read several labels assert on it first.
    static std::shared_ptr<QWJ_OrderCell> rankRow(
        const std::shared_ptr<QWJ_SJChallenge_Order>& order, int row) {
        return std::dynamic_pointer_cast<QWJ_OrderCell>(cell(order, row));
    }
    // A label missing from the cell gives a readable mismatch instead of a crash.
    static std::string text(const std::shared_ptr<UILabel>& label) {
        return label ? label->text() : "(no label)";
    }
    static double height(const std::shared_ptr<QWJ_SJChallenge_Order>& order, int row) {
        return table(order)
            ->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0))
            .size.height;
    }
    // A finger pulls the list down by the distance and lifts.
    void pull(const std::shared_ptr<QWJ_SJChallenge_Order>& order, double distance = 60) {
        ASSERT_TRUE(harness.beginDrag(table(order), 0, distance));
        ASSERT_TRUE(harness.endDrag());
    }

    std::mutex mutex_;
    json next_;
};

TEST_F(RankingsTest, EachKindHasItsTitleOperationCellsAndRowHeights) {
    // What sets the kinds apart. rowHeight is for the ranked rows; the title row is 38 high in
    // each kind. review tells whether the button to the pupil's own attempt is shown and enabled.
    struct Case {
        int type;
        const char* title;
        const char* method;
        const char* rowCell;
        const char* titleCell;
        double rowHeight;
        bool review;
    };
    // Kinds 3 and 7 expect the same in each column, and the star chart borrows the group ranking's
    // title cell.
    const Case cases[] = {
        {1, "组内挑战排行榜", "get.total.score.bybookid", "QWJ_ZNOrderCell",
         "QWJ_ZNOrder_TitleCell", 38, false},
        {2, "试卷挑战排名", "get.paper.score.bypid", "QWJ_SJOrderCell", "QWJ_SJOrder_TitleCell", 38,
         true},
        {3, "星级升降榜", "get.charts.stars", "QWJ_XJOrderCell", "QWJ_ZNOrder_TitleCell", 85,
         false},
        {7, "星级升降榜", "get.charts.stars", "QWJ_XJOrderCell", "QWJ_ZNOrder_TitleCell", 85,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        standin.log().clear();
        auto order = open(c.type, c.type == 2 ? "8110201" : "811");
        EXPECT_EQ(text(order->typeLab), c.title);
        EXPECT_EQ(order->lookTestOrderBtn_->isHidden(), !c.review);
        EXPECT_EQ(order->lookTestOrderBtn_->isEnabled(), c.review);
        auto requests = sent(c.method);
        // Exactly one: opening the screen must not load the ranking twice.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0]["token"], kUserId);
        if (c.type == 1) {
            EXPECT_EQ(requests[0]["bookid"], "811");
        }
        if (c.type == 2) {
            EXPECT_EQ(requests[0]["pid"], "8110201");
        }
        ASSERT_GT(rows(order), 2) << "the stand-in ranks several pupils";
        // The title cell is told by its reuse identifier, the ranked row by its class.
        EXPECT_EQ(cell(order, 0)->reuseIdentifier(), c.titleCell);
        EXPECT_EQ(cell(order, 1)->className(), c.rowCell);
        EXPECT_EQ(height(order, 0), 38);
        EXPECT_EQ(height(order, 1), c.rowHeight);
        EXPECT_EQ(text(rankRow(order, 1)->orderLab), "1");
        EXPECT_TRUE(harness.waitingIndicators().empty());
        // Leaves the screen so that the next kind does not open on top of this one.
        order->backBtn(nullptr);
        settle();
    }
}

TEST_F(RankingsTest, RowsAreNumberedInTheOrderReceivedUnderTheTitleRow) {
    // The scores 240, 560 and 455 are deliberately in no order: the pupil with 560 must stay
    // second, since the screen numbers the rows as they come and does not sort them.
    answerGroupWith(
        json::array({groupRow("晨晨", "3", 240, "645"), groupRow("书虫小林", 6, "560", 903),
                     groupRow("阿杰", "5", 455, 1010)}));
    auto order = open(1);
    ASSERT_EQ(rows(order), 4);
    const char* names[] = {"晨晨", "书虫小林", "阿杰"};
    for (int row = 1; row <= 3; ++row) {
        auto rank = rankRow(order, row);
        ASSERT_TRUE(rank);
        EXPECT_EQ(text(rank->orderLab), std::to_string(row));
        EXPECT_EQ(text(rank->nameLab), names[row - 1]);
        EXPECT_EQ(height(order, row), 38);
    }
    // Row 2 has its paper count as a number and its score as a string; both must show as plain
    // text, and the time 903 gains its unit.
    EXPECT_EQ(text(rankRow(order, 2)->countNumLab), "6");
    EXPECT_EQ(text(rankRow(order, 2)->scoreLab), "560");
    EXPECT_EQ(text(rankRow(order, 2)->timeLab), "903 s");
    EXPECT_EQ(text(rankRow(order, 1)->timeLab), "645 s");
    EXPECT_TRUE(harness.messages().empty());

    // Paper rows use other field names, SCORE and USETIME in place of the totals.
    answerWith("get.paper.score.bypid", "CHGPaperScore",
               json::array({{{"NICKNAME", "豆豆"}, {"SCORE", 60}, {"USETIME", 62}}}));
    auto paper = open(2, "8110201");
    EXPECT_EQ(text(rankRow(paper, 1)->scoreLab), "60");
    EXPECT_EQ(text(rankRow(paper, 1)->timeLab), "62 s");
}

TEST_F(RankingsTest, TheStarChartShowsTheStarLevelOneToFiveAndNoStarsOtherwise) {
    struct Case {
        json level;
        const char* image;
    };
    // A level may come as number or string. Anything outside 1 to 5 falls back to the picture
    // without stars: 0, 6, -1 and a level that is not there.
    const Case cases[] = {{5, "qw_5星.png"},      {"3", "qw_3星.png"}, {1, "qw_1星.png"},
                          {0, "qw_0星.png"},      {6, "qw_0星.png"},   {-1, "qw_0星.png"},
                          {nullptr, "qw_0星.png"}};
    json rowsSent = json::array();
    for (const Case& c : cases) {
        json row = {
            {"NICKNAME", "某某"}, {"TOTALPNUM", 3}, {"TOTALSCORE", "200"}, {"TOTALTIME", 95}};
        // The null case leaves the field out of the row altogether; it is not sent as null.
        if (!c.level.is_null()) row["NLEVEL"] = c.level;
        rowsSent.push_back(row);
    }
    answerWith("get.charts.stars", "CHGStarLevel", rowsSent);
    auto order = open(3);
    ASSERT_EQ(rows(order), static_cast<int>(std::size(cases)) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].level.dump());
        const int row = static_cast<int>(i) + 1;
        // A table has cells just for the rows in view. Row 7 begins at 38 + 6 * 85 = 548 points,
        // far below the edge of the list, so each row is scrolled in and laid out before its cell
        // is read.
        table(order)->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0),
                                             UITableViewScrollPosition::None, false);
        table(order)->layoutIfNeeded();
        auto rank = rankRow(order, row);
        ASSERT_TRUE(rank && rank->starImageView && rank->starImageView->image());
        EXPECT_EQ(rank->starImageView->image()->name(), cases[i].image);
        EXPECT_EQ(text(rank->countNumLab), "3");
        EXPECT_EQ(text(rank->timeLab), "95 s");
    }
}

TEST_F(RankingsTest, APullReplacesTheRowsAndAFailedPullKeepsThem) {
    json four = json::array();
    for (const char* name : {"甲", "乙", "丙", "丁"}) four.push_back(groupRow(name, 1, 10, 20));
    answerGroupWith(four);
    auto order = open(1);
    ASSERT_EQ(rows(order), 5);
    auto list = order->paiHangBangList;

    // The new rows are set before the pull, which fetches them.
    answerGroupWith(json::array({groupRow("戊", 2, 30, 40), groupRow("己", 1, 20, 50)}));
    pull(order);
    settle();
    // Two new rows and the title make 3; adding to the old four would give 7.
    EXPECT_EQ(rows(order), 3) << "emptied before the new rows";
    EXPECT_EQ(text(rankRow(order, 1)->nameLab), "戊");
    EXPECT_FALSE(list->loading());
    EXPECT_FALSE(list->isRefresh);
    // The room held open for the refresh header must be closed again.
    EXPECT_EQ(table(order)->contentInset(), UIEdgeInsets{});
    // One request from opening and one from the pull.
    EXPECT_EQ(sent("get.total.score.bybookid").size(), 2u);
    harness.advance(3);

    standin.setFault("get.total.score.bybookid",
                     Fault{.answer = Fault::Answer::Error, .message = "排名暂不可用"});
    pull(order);
    settle();
    EXPECT_EQ(harness.messages(), std::vector<std::string>{"排名暂不可用"});
    // A failed refresh must not empty the list first: the two rows of the last good answer stay
    // under the title.
    EXPECT_EQ(rows(order), 3);
    EXPECT_FALSE(list->loading()) << "the refresh ends as after an answer";
    EXPECT_TRUE(harness.waitingIndicators().empty());
}

TEST_F(RankingsTest, AnEmptyOrMissingListShowsTheTitleRowAndTheMessage) {
    auto order = open(1, "813");  // a book nobody has ranked in
    EXPECT_EQ(rows(order), 1);
    EXPECT_EQ(cell(order, 0)->reuseIdentifier(), "QWJ_ZNOrder_TitleCell");
    EXPECT_EQ(harness.messages(), std::vector<std::string>{"暂无排名记录！"});
    // Gives the first message time to go, so that the same text further down is counted as one new
    // message.
    harness.advance(3);

    // Here the reply lacks the list key altogether, where the book above has a ranking without
    // rows; both must end alike.
    standin.addOperation("Challenge.php", "get.paper.score.bypid",
                         [](const ServiceRequest&) { return ServiceReply::response({}); });
    auto paper = open(2, "8110201");
    EXPECT_EQ(rows(paper), 1);
    EXPECT_EQ(harness.messages(), std::vector<std::string>{"暂无排名记录！"});
}

TEST_F(RankingsTest, APullThatCannotBeSentEndsAtOnceSoThatTheNextOneWorks) {
    auto order = open(1);
    const int shown = rows(order);
    auto list = order->paiHangBangList;
    standin.log().clear();
    // Without a network the request never leaves, so no answer will come to end the refresh. The
    // list has to reset its flags itself, or it would take itself for still loading at the next
    // pull.
    Reachability::force(Reachability::Status::None);
    pull(order);
    harness.runUntilIdle();
    EXPECT_FALSE(list->loading());
    EXPECT_FALSE(list->isRefresh);
    EXPECT_TRUE(sent("get.total.score.bybookid").empty());
    EXPECT_EQ(rows(order), shown);
    harness.advance(61);  // the waiting indicator's safety close

    Reachability::force(Reachability::Status::WiFi);
    answerGroupWith(json::array({groupRow("戊", 2, 30, 40)}));
    pull(order);
    settle();
    // The log was cleared before the pull without a network, so this one request belongs to the
    // second pull.
    EXPECT_EQ(sent("get.total.score.bybookid").size(), 1u);
    EXPECT_EQ(rows(order), 2);
    EXPECT_FALSE(list->loading());
}

TEST_F(RankingsTest, AnAnswerAfterThePupilLeftIsDroppedAndTheScreenIsLetGo) {
    // Built by hand because open settles, and the answer would then arrive before the pupil can
    // leave.
    auto order = std::make_shared<QWJ_SJChallenge_Order>();
    order->initWithNibName("QWJ_SJChallenge_Order");
    order->setMyType(1);
    order->setKeyStr("811");
    navigation()->pushViewController(order, false);
    // Keeps the list alive beyond its screen, so it can be seen afterwards that the late answer
    // put no rows into it.
    auto list = order->paiHangBangList;
    ASSERT_TRUE(list) << "the first load is under way";
    order->backBtn(nullptr);  // gone before the answer
    std::weak_ptr<QWJ_SJChallenge_Order> weak = order;
    // Gives up the test's own reference; from here on the screen lives only if something else
    // still holds it.
    order.reset();
    settle();
    EXPECT_TRUE(list->dateList.empty());
    EXPECT_TRUE(harness.messages().empty());
    // Runs past the waiting indicator's safety close, so that a pending timer is not what keeps
    // the screen alive when it is checked.
    harness.advance(61);
    harness.runUntilIdle();
    EXPECT_TRUE(weak.expired()) << "the list does not keep its screen";
}

TEST_F(RankingsTest, ThePanelsFitTheDisplayAndTheSystem) {
    struct Case {
        bool tall;
        const char* version;
        CGRect white1, white2, list;
    };
    // Frames are x, y, width, height. A tall display adds 88 points of height and a system before
    // 7 takes 20 away: 282 becomes 370, 262 or 350. Inside, the second panel is 11 lower in height
    // than the first and the list another 4, as in 282, 271, 267.
    const Case cases[] = {
        {false, "7.0", {11, 195, 300, 282}, {5, 5, 290, 271}, {5, 2, 280, 267}},
        {false, "6.1", {11, 195, 300, 262}, {5, 5, 290, 251}, {5, 2, 280, 247}},
        {true, "7.1", {11, 195, 300, 370}, {5, 5, 290, 359}, {5, 2, 280, 355}},
        {true, "6.0", {11, 195, 300, 350}, {5, 5, 290, 339}, {5, 2, 280, 335}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tall ? "tall " : "short ") + c.version);
        // Display and system version must be set before the view is loaded, as the frames are
        // worked out then.
        UIScreen::mainScreen()->setTallPhone(c.tall);
        UIDevice::currentDevice()->setSystemVersion(c.version);
        auto order = std::make_shared<QWJ_SJChallenge_Order>();
        order->initWithNibName("QWJ_SJChallenge_Order");
        order->setMyType(3);
        // Asking for the view loads it and builds the list without pushing the screen.
        order->view();
        EXPECT_EQ(order->viewWhite_1->frame(), c.white1);
        EXPECT_EQ(order->viewWhite_2->frame(), c.white2);
        ASSERT_TRUE(order->paiHangBangList);
        EXPECT_EQ(order->paiHangBangList->frame(), c.list);
        EXPECT_EQ(order->paiHangBangList->superview(), order->viewWhite_2.get());
        EXPECT_EQ(order->viewWhite_1->layer().cornerRadius, 5);
        EXPECT_TRUE(order->viewWhite_2->clipsToBounds());
        EXPECT_EQ(table(order)->frame(), (CGRect{0, 0, c.list.size.width, c.list.size.height}));
        // Lets the load that this case started run out, and its indicator close, before the next
        // case changes the display.
        harness.runUntilIdle();
        harness.advance(61);
    }
    // The device is shared by the process, so the version is put back for the tests that follow.
    UIDevice::currentDevice()->setSystemVersion("7.0");
}

TEST_F(RankingsTest, APassedSectionsPaperRankingOpensThePupilsAttemptForReview) {
    auto list = openBook();
    ASSERT_EQ(buttonTitle(list, kPassedLesson), "已过关");
    // Goes through the list row instead of open, because the row is what hands over the attempt
    // and section that the review needs.
    ASSERT_TRUE(harness.tap(sectionRow(list, kPassedLesson)->challengeBtn_));
    auto order = top<QWJ_SJChallenge_Order>();
    ASSERT_TRUE(order) << harness.dump();
    EXPECT_EQ(text(order->typeLab), "试卷挑战排名");
    ASSERT_GT(rows(order), 2);

    standin.log().clear();
    ASSERT_TRUE(harness.tap(order->lookTestOrderBtn_));
    auto test = top<TopicViewController>();
    ASSERT_TRUE(test) << harness.dump();
    auto asked = sent("get.subject.myErrorRecord.bybmidandpsid.changetype2and4");
    ASSERT_EQ(asked.size(), 1u);
    // The attempt that passed the section, as noted at kPassedLesson.
    EXPECT_EQ(asked[0]["seqid"], "9001");
    EXPECT_EQ(asked[0]["pid"], "8110201");
    EXPECT_EQ(test->tPVCtitle(), "第2课 数的运算");
    EXPECT_EQ(test->labtitleString(), "题目答案");
    EXPECT_EQ(test->topicList().size(), 4u);
    EXPECT_EQ(test->bmid(), "81102");
    EXPECT_EQ(test->indexString(), "index");
    EXPECT_FALSE(test->isTest());
    EXPECT_FALSE(test->isTopicList());
    EXPECT_FALSE(test->isStandardAnswerHidden());
    EXPECT_FALSE(test->isTestReveal());
    EXPECT_TRUE(test->pid().empty()) << "review mode submits nothing";
}

TEST_F(RankingsTest, AReviewWithoutRecordsOnlyClosesTheIndicatorAndAFailureTellsWhy) {
    auto order = open(2, "8110201");
    // Three ways of having no records: the key missing, an empty list and a null. None may open a
    // test screen or leave the indicator standing.
    for (const json& payload : {json::object(), json{{"SubjectErrorRecord", json::array()}},
                                json{{"SubjectErrorRecord", nullptr}}}) {
        SCOPED_TRACE(payload.dump());
        order->lookTestOrderBtn(nullptr);
        order->loaded(payload, "TESTLIST");
        settle();
        EXPECT_EQ(harness.topScreen(), order);
        EXPECT_TRUE(harness.waitingIndicators().empty());
    }
    // An error reply, unlike an empty one, must show the service's message.
    standin.setFault("get.subject.myErrorRecord.bybmidandpsid.changetype2and4",
                     Fault{.answer = Fault::Answer::Error, .message = "没有答题记录"});
    order->lookTestOrderBtn(nullptr);
    settle();
    EXPECT_EQ(harness.messages(), std::vector<std::string>{"没有答题记录"});
    EXPECT_TRUE(harness.waitingIndicators().empty());
    EXPECT_EQ(harness.topScreen(), order);
}

TEST_F(RankingsTest, EachKindIsLaidOutWithNothingOverTextOrButtonsOnBothDisplays) {
    // Kind 7 is left out, as it expects the same cells and heights as kind 3.
    for (bool tall : {false, true})
        for (int type : {1, 2, 3}) {
            SCOPED_TRACE(std::to_string(type) + (tall ? " tall" : " short"));
            UIScreen::mainScreen()->setTallPhone(tall);
            auto order = open(type, type == 2 ? "8110201" : "811");
            harness.advance(3);  // the messages gone
            auto problems = LayoutCheck::of(*harness.window()).problems();
            EXPECT_TRUE(problems.empty()) << LayoutCheck::describe(problems);
            LayoutCheck::of(*harness.window()).picture("ranking-" + std::to_string(type));
            // Pulled down: the header's two lines sit in frames that overlap by design.
            ASSERT_TRUE(harness.beginDrag(table(order), 0, 60));
            problems = LayoutCheck::of(*harness.window())
                           .except(order->paiHangBangList->refreshHeaderView())
                           .problems();
            EXPECT_TRUE(problems.empty()) << LayoutCheck::describe(problems);
            ASSERT_TRUE(harness.endDrag());
            settle();
            order->backBtn(nullptr);
            settle();
        }
}

TEST_F(RankingsTest, ThePageIsReportedWhileShown) {
    // The events of earlier tests stay in the shared statistics, so their number is noted and the
    // search starts behind them.
    const size_t earlier = UsageStatistics::shared().events().size();
    auto order = open(3);
    order->backBtn(nullptr);
    settle();
    std::vector<UsageStatistics::Event::Kind> kinds;
    const auto events = UsageStatistics::shared().events();
    for (size_t i = earlier; i < events.size(); ++i)
        if (events[i].page == "排名榜界面") kinds.push_back(events[i].kind);
    // Compares the whole list, so a second begin, a missing end or a wrong order fails as well.
    EXPECT_EQ(kinds,
              (std::vector<UsageStatistics::Event::Kind>{UsageStatistics::Event::Kind::PageBegin,
                                                         UsageStatistics::Event::Kind::PageEnd}));
}

}  // namespace
