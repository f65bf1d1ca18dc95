#include <gtest/gtest.h>

#include "challenge/QWJ_SJChallenge_Order.h"
#include "platform/kit/UsageStatistics.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"
#include "question/TopicViewController.h"
#include "standin/Fault.h"
#include "tests/challenge/SectionScreenFixture.h"

namespace {

class SectionListTest : public SectionScreenFixture {
  protected:
    // The list shows exactly these records, as if the service had sent them.
    void show(const std::shared_ptr<QWJ_Section_ViewController>& list, const json& records) {
        // Takes the same entry as a real answer, with the records unchanged, so missing keys and
        // numbers written as text reach the list as the test wrote them.
        list->loaded({{"SECTIONS", records}}, "section");
        harness.runUntilIdle();
    }
    std::vector<std::shared_ptr<UIView>> overlays() {
        // Searches the key window itself, not the list's view. Subviews come in the order they
        // were added, so the oldest overlay is first.
        std::vector<std::shared_ptr<UIView>> found;
        for (const auto& view : UIApplication::sharedApplication()->keyWindow()->subviews())
            if (view->tag() == 10000) found.push_back(view);
        return found;
    }
};

TEST_F(SectionListTest, EachAppearanceFetchesTheBooksSectionsAndListsThemInOrder) {
    auto list = openBook();
    auto asked = sent("get.section.for.challenge.new");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["bookid"], "811");
    EXPECT_EQ(asked[0]["token"], kUserId);
    EXPECT_EQ(list->subjectLab->text(), "语文");
    EXPECT_TRUE(harness.waitingIndicators().empty());

    ASSERT_EQ(list->myTableView->numberOfRowsInSection(0), 6);
    // The rows are a unit and two sections, twice over. Rows 0 and 3 are units without a section
    // row's button, for which buttonTitle() would give "(no section row)".
    EXPECT_TRUE(std::dynamic_pointer_cast<QWJ_Section_UnitCell>(row(list, 0)));
    EXPECT_EQ(buttonTitle(list, 1), "马上挑战");
    EXPECT_EQ(buttonTitle(list, 2), "已过关");
    EXPECT_TRUE(std::dynamic_pointer_cast<QWJ_Section_UnitCell>(row(list, 3)));
    EXPECT_EQ(buttonTitle(list, 4), "错题再战");
    EXPECT_EQ(buttonTitle(list, 5), "马上挑战");
    EXPECT_EQ(sectionRow(list, 2)->titleLab->text(), "第2课 数的运算");
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(list->myTableView->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(r, 0))
                      .size.height,
                  45.0);

    // Back from a pushed screen: asked again.
    navigation()->pushViewController(std::make_shared<UIViewController>(), false);
    // The pop makes the list appear again. The log is not cleared in between, so the 2 below is
    // the first request plus this one.
    navigation()->popViewControllerAnimated(false);
    settle();
    EXPECT_EQ(sent("get.section.for.challenge.new").size(), 2u);
}

TEST_F(SectionListTest, TheButtonStateFollowsQerrorThenSeqid) {
    struct Case {
        json qerror, seqid;
        std::string title;
        bool yellow;
        std::string background;
    };
    const std::string pressed = "qwj_challenge_btn_bg_pressed.png";
    const std::string normal = "qwj_challenge_btn_bg_normal.png";
    // QERROR is looked at first: 2 gives the replay title with SEQID 7, and "1" gives it even with
    // SEQID 0. With QERROR at 0, a SEQID of 7 means passed and 0 means not yet tried. Numbers and
    // text count alike, and two missing keys act like two zeros.
    const std::vector<Case> cases = {
        {2, 7, "错题再战", true, pressed},   {"2", "7", "错题再战", true, pressed},
        {0, 7, "已过关", false, normal},     {"0", "9001", "已过关", false, normal},
        {0, 0, "马上挑战", false, pressed},  {nullptr, nullptr, "马上挑战", false, pressed},
        {"1", 0, "错题再战", true, pressed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title + " " + c.qerror.dump() + "/" + c.seqid.dump());
        json record = {{"TITLE", "第9课"}, {"TYPECODE", 0}, {"PID", "1"}};
        // A null in the table means that the key is left out of the record, not that it is sent as
        // null.
        if (!c.qerror.is_null()) record["QERROR"] = c.qerror;
        if (!c.seqid.is_null()) record["SEQID"] = c.seqid;
        // A fresh list and row each time: a reused row keeps the colour it had.
        navigation()->popToRootViewControllerAnimated(false);
        auto list = openBook();
        show(list, json::array({record}));
        auto cell = sectionRow(list, 0);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->challengeBtn_->titleForState(UIControlState::Normal), c.title);
        auto colour = cell->challengeBtn_->titleColorForState(UIControlState::Normal);
        // The button may have no title colour at all. That counts as not yellow, and the pointer
        // is tested first so that it isn't followed when empty.
        EXPECT_EQ(colour && *colour == *UIColor::colorWithRed(1, 1, 0, 1), c.yellow);
        auto image = cell->challengeBtn_->backgroundImageForState(UIControlState::Normal);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->name(), c.background);
        // Showing the row also leaves its record in the session.
        EXPECT_EQ(app()->qw_item(), record);
    }
}

TEST_F(SectionListTest, AReusedRowTakesTheColourOfItsNewState) {
    auto list = openBook();
    auto record = [](json qerror, json seqid) {
        return json{{"TITLE", "第9课"},
                    {"TYPECODE", 0},
                    {"PID", "1"},
                    {"QERROR", qerror},
                    {"SEQID", seqid}};
    };
    // Gives back the button's colour and, through the pointer, the cell it was read from, so the
    // caller can tell whether the row was reused.
    auto colourOfRow = [&](const json& shown, std::shared_ptr<QWJ_SectionCell>* cell) {
        show(list, json::array({shown}));
        *cell = sectionRow(list, 0);
        return cell->get() ? (*cell)->challengeBtn_->titleColorForState(UIControlState::Normal)
                           : nullptr;
    };
    std::shared_ptr<QWJ_SectionCell> first, again;
    // The colour of a passed section on a new row is the yardstick for the later steps, so no
    // particular colour is assumed.
    auto plain = colourOfRow(record(0, 9001), &first);
    ASSERT_TRUE(first);
    const auto yellow = UIColor::colorWithRed(1, 1, 0, 1);
    // The interface file's colour may be none (the button's own); either way not yellow.
    auto same = [](const std::shared_ptr<UIColor>& a, const std::shared_ptr<UIColor>& b) {
        // Two missing colours are equal, a missing one differs from any real one, and two real
        // ones are compared by value, not by pointer.
        return a && b ? *a == *b : a == b;
    };
    ASSERT_FALSE(same(plain, yellow));
    // The states take turns, so the one row goes from plain to yellow and back twice. The last
    // step has SEQID 0, which gives another title but the same plain colour.
    const struct {
        json item;
        std::shared_ptr<UIColor> colour;
    } steps[] = {
        {record(2, 9001), yellow},
        {record(0, 9001), plain},
        {record(1, 0), yellow},
        {record(0, 0), plain},
    };
    for (const auto& step : steps) {
        auto colour = colourOfRow(step.item, &again);
        // Stops the test if a new cell was made, since a new cell could not show whether an old
        // colour is left behind.
        ASSERT_EQ(again, first) << "the list reuses its one row";
        EXPECT_TRUE(same(colour, step.colour)) << step.item.dump();
    }
}

TEST_F(SectionListTest, TypecodeOneMakesAUnitRowAnythingElseASectionRow) {
    struct Case {
        json typecode;
        bool unit;
    };
    auto list = openBook();
    // Both "1" and the number 1 make a unit row. A 2 or a record without TYPECODE falls through to
    // a section row, just as 0 does.
    for (const auto& c : std::vector<Case>{
             {"1", true}, {1, true}, {0, false}, {"0", false}, {2, false}, {nullptr, false}}) {
        SCOPED_TRACE(c.typecode.dump());
        json record = {{"TITLE", "第一单元"}, {"PID", "1"}};
        if (!c.typecode.is_null()) record["TYPECODE"] = c.typecode;
        show(list, json::array({record}));
        auto cell = row(list, 0);
        ASSERT_TRUE(cell);
        auto unit = std::dynamic_pointer_cast<QWJ_Section_UnitCell>(cell);
        EXPECT_EQ(static_cast<bool>(unit), c.unit);
        // The two cell classes each have their own titleLab, so the label is taken from whichever
        // class the row turned out to be.
        auto shown =
            unit ? unit->titleLab : std::dynamic_pointer_cast<QWJ_SectionCell>(cell)->titleLab;
        EXPECT_EQ(shown->text(), "第一单元");
        EXPECT_EQ(cell->selectionStyle(), UITableViewCellSelectionStyle::None);
    }
}

TEST_F(SectionListTest, AnEmptyListOrAFailureShowsItsMessage) {
    auto list = openBook();
    show(list, json::array());
    EXPECT_EQ(list->myTableView->numberOfRowsInSection(0), 0);
    list->loaded(json::object(), "section");
    // An empty array and an answer without SECTIONS are handled alike, so the message is there
    // twice, once for each.
    EXPECT_EQ(harness.messages(), (std::vector<std::string>{"暂无数据！", "暂无数据！"}));
    harness.advance(3);

    navigation()->popViewControllerAnimated(false);
    auto again = openBook();
    ASSERT_EQ(again->myTableView->numberOfRowsInSection(0), 6);
    // Set only after the second list has its six rows, so the failure meets a list that already
    // shows something.
    standin.setFault("get.section.for.challenge.new",
                     Fault{.answer = Fault::Answer::Error, .message = "书本不存在"});
    navigation()->pushViewController(std::make_shared<UIViewController>(), false);
    // Coming back asks for the sections again, and this time the fault answers.
    navigation()->popViewControllerAnimated(false);
    settle();
    EXPECT_EQ(harness.messages(), std::vector<std::string>{"书本不存在"});
    // A failed fetch leaves the rows of the earlier answer in place.
    EXPECT_EQ(again->myTableView->numberOfRowsInSection(0), 6);
    EXPECT_TRUE(harness.waitingIndicators().empty());
}

TEST_F(SectionListTest, APassedSectionOpensItsPaperRankingWithoutARequest) {
    auto list = openBook();
    standin.log().clear();
    auto cell = sectionRow(list, 2);
    ASSERT_TRUE(harness.tap(cell->challengeBtn_));
    // top() settles first, so a paper request set off by the tap would be in the log by the time
    // it is looked for below.
    auto order = top<QWJ_SJChallenge_Order>();
    ASSERT_TRUE(order) << harness.dump();
    // Type 2 ranks a single paper and has the paper's pid as its key. The ranking of a whole book
    // has type 1 and the book id as key.
    EXPECT_EQ(order->myType(), 2);
    EXPECT_EQ(order->keyStr(), "8110201");
    EXPECT_EQ(order->pid(), "8110201");
    EXPECT_EQ(order->bmid(), "81102");
    EXPECT_EQ(order->psid(), "811021");
    EXPECT_EQ(order->seqid(), "9001");
    EXPECT_EQ(textForKey(order->section_sjchangell_item(), "TITLE"), "第2课 数的运算");
    EXPECT_TRUE(sent("get.examquestion.info").empty());
    EXPECT_TRUE(sent("get.examquestion.info.ReCHG").empty());
}

TEST_F(SectionListTest, ChallengeAndReplayButtonsStartTheTestInTheirModes) {
    struct Case {
        int row;
        std::string method, pid, bmid, psid, seqid, title;
        bool first;
        std::string word;
    };
    // Row 1 is a first try: the plain method, seqid "0" and no word for the title. Row 4 is a
    // replay: the ReCHG method, the seqid of the earlier attempt and the button's own title passed
    // along.
    for (const Case& c : {Case{1, "get.examquestion.info", "8110101", "81101", "811011", "0",
                               "第1课 诗词综合挑战", true, ""},
                          Case{4, "get.examquestion.info.ReCHG", "8110301", "81103", "811031",
                               "9002", "第3课 英语小练习", false, "错题再战"}}) {
        SCOPED_TRACE(c.method);
        // Each case starts again from the root, as the test of the case before is still on the
        // stack.
        navigation()->popToRootViewControllerAnimated(false);
        auto list = openBook();
        standin.log().clear();
        ASSERT_TRUE(harness.tap(sectionRow(list, c.row)->challengeBtn_));
        auto asked = sent(c.method);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0]["pid"], c.pid);
        // The token is looked at for the replay alone.
        if (!c.first) {
            EXPECT_EQ(asked[0]["token"], kUserId);
        }
        auto test = top<TopicViewController>();
        ASSERT_TRUE(test) << harness.dump();
        EXPECT_EQ(test->bmid(), c.bmid);
        EXPECT_EQ(test->psid(), c.psid);
        EXPECT_EQ(test->pid(), c.pid);
        EXPECT_EQ(test->seqid(), c.seqid);
        EXPECT_EQ(test->tPVCtitle(), c.title);
        EXPECT_EQ(test->isFirstOrNot(), c.first);
        EXPECT_EQ(test->labtitleString(), c.word);
        EXPECT_TRUE(test->isTest());
        EXPECT_TRUE(test->isTestReveal());
        EXPECT_TRUE(test->isStandardAnswerHidden());
        EXPECT_FALSE(test->topicList().empty());
        EXPECT_TRUE(harness.waitingIndicators().empty());
    }
}

TEST_F(SectionListTest, AFailedPaperRequestLeavesTheIndicatorAndAnAnswerWithoutPaperStillStarts) {
    auto list = openBook();
    // The error has no text here, and the row shows no message for it.
    standin.setFault("get.examquestion.info", Fault{.answer = Fault::Answer::Error});
    auto cell = sectionRow(list, 1);
    ASSERT_TRUE(harness.tap(cell->challengeBtn_));
    settle();
    EXPECT_EQ(harness.topScreen(), list);
    EXPECT_TRUE(harness.messages().empty());
    EXPECT_FALSE(harness.waitingIndicators().empty());
    // The failure itself does not close the indicator. It is still up after settling and gone once
    // another 60 seconds have passed.
    harness.advance(60);
    EXPECT_TRUE(harness.waitingIndicators().empty());

    // An answer without any questions still opens the test, with an empty topic list. The ids come
    // from the record given as the third argument.
    cell->loaded(json::object(), "testPaper", cell->myItem());
    auto test = top<TopicViewController>();
    ASSERT_TRUE(test) << harness.dump();
    EXPECT_TRUE(test->topicList().empty());
    EXPECT_EQ(test->pid(), "8110101");
}

TEST_F(SectionListTest, ALateAnswerStartsTheSectionThatWasTapped) {
    auto list = openBook();
    auto cell = sectionRow(list, 1);
    cell->challengeBtn(nullptr);  // 第1课, its answer still on the way
    // The row is reused for another section before the answer comes.
    cell->initial(list, list->sectionArray()[5]);
    // The answer arrives while top() settles, when the cell already holds the record at index 5.
    // The test that opens must still be that of row 1, so the record has to travel with the
    // request and not be read from the cell on arrival.
    auto test = top<TopicViewController>();
    ASSERT_TRUE(test) << harness.dump();
    EXPECT_EQ(test->pid(), "8110101");
    EXPECT_EQ(test->bmid(), "81101");
    EXPECT_EQ(test->tPVCtitle(), "第1课 诗词综合挑战");
}

TEST_F(SectionListTest, ARowDoesNotKeepItsListAliveAndDropsAnAnswerAfterIt) {
    // Watches the list without keeping it alive, so expired() tells whether its last owner has let
    // go.
    std::weak_ptr<QWJ_Section_ViewController> gone;
    std::shared_ptr<QWJ_SectionCell> cell;
    json record;
    {
        auto list = openBook();
        cell = sectionRow(list, 1);
        // Copied while the list is still there, because the late answer further down needs the
        // record.
        record = cell->myItem();
        gone = list;
        navigation()->popViewControllerAnimated(false);
        // openBook() leaves the list with two owners, the navigation stack and the session. Both
        // must drop it, or the cell could not be blamed for keeping it alive.
        app()->setQwj_section_ViewController(nullptr);
    }
    settle();
    harness.advance(61);  // the safety close of its waiting indicator, if one were up
    EXPECT_TRUE(gone.expired());
    EXPECT_FALSE(cell->parentViewCtrl());
    const auto before = navigation()->viewControllers().size();
    // With its list gone the row has nowhere to push a test, so the answer must change nothing on
    // the stack.
    cell->loaded({{"EQLIST", json::array()}}, "testPaper", record);
    settle();
    EXPECT_EQ(navigation()->viewControllers().size(), before);
}

TEST_F(SectionListTest, GroupRankingTakesTheFirstRecordsBookOrNothing) {
    struct Case {
        json records;
        bool opens;
    };
    auto list = openBook();
    // Only the first record counts. BKID 811 there opens the ranking with the key "811", whereas a
    // BKID in the second record does not help. An empty list or a null BKID opens nothing.
    for (const Case& c :
         {Case{json::array({{{"TITLE", "u"}, {"BKID", 811}}}), true}, Case{json::array(), false},
          Case{json::array({{{"TITLE", "u"}}, {{"TITLE", "v"}, {"BKID", "811"}}}), false},
          Case{json::array({{{"TITLE", "u"}, {"BKID", nullptr}}}), false}}) {
        SCOPED_TRACE(c.records.dump());
        // Takes away the ranking that the case before may have opened, so that top() cannot find
        // an old one.
        navigation()->popToViewController(list, false);
        settle();
        show(list, c.records);
        list->challengeAll(nullptr);
        auto order = top<QWJ_SJChallenge_Order>();
        ASSERT_EQ(static_cast<bool>(order), c.opens) << harness.dump();
        if (!order) continue;
        EXPECT_EQ(order->myType(), 1);
        EXPECT_EQ(order->keyStr(), "811");
    }
}

TEST_F(SectionListTest, TitleTapsShowOverlaysThatAllGoAtTheFirstRemoval) {
    auto list = openBook();
    auto cell = sectionRow(list, 1);
    auto tapped = harness.tap(cell->titleLab);
    ASSERT_TRUE(tapped) << tapped.message;
    harness.advance(0.5);
    // The overlay now covers the titles; another row's tap, as the recognizer makes it.
    sectionRow(list, 2)->showTitle();
    auto shown = overlays();
    ASSERT_EQ(shown.size(), 2u);
    // The overlay covers the whole 320 by 480 screen and not just the list.
    EXPECT_EQ(shown[0]->frame(), (CGRect{{0, 0}, {320, 480}}));
    EXPECT_DOUBLE_EQ(shown[0]->backgroundColor()->alpha(), 0.8);
    ASSERT_EQ(shown[0]->subviews().size(), 1u);
    auto label = std::dynamic_pointer_cast<UILabel>(shown[0]->subviews()[0]);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "第1课 诗词综合挑战");
    auto second = std::dynamic_pointer_cast<UILabel>(shown[1]->subviews().at(0));
    EXPECT_EQ(second->text(), "第2课 数的运算");
    // The label starts at half the height of 480, and its width of 310 leaves 5 points on either
    // side of 320.
    EXPECT_EQ(label->frame().origin, (CGPoint{5, 240}));
    EXPECT_EQ(label->frame().size.width, 310);
    EXPECT_GT(label->frame().size.height, 0);
    EXPECT_LE(label->frame().size.height, 42);
    // Zero means no limit on lines, so a long title wraps instead of being cut.
    EXPECT_EQ(label->numberOfLines(), 0);
    // Now 1.1 seconds after the first overlay but only 0.6 after the second. Both are gone, so the
    // first removal takes every overlay and not just its own.
    harness.advance(0.6);  // the first removal is due
    EXPECT_TRUE(overlays().empty());
}

TEST_F(SectionListTest, BackPopsAndThePageIsReported) {
    // The event list is shared and may hold pages of earlier tests, so counting starts behind what
    // is already there.
    const size_t earlier = UsageStatistics::shared().events().size();
    auto list = openBook();
    list->backBtn(nullptr);
    settle();
    EXPECT_NE(harness.topScreen(), list);
    int begins = 0, ends = 0;
    const auto events = UsageStatistics::shared().events();
    for (size_t i = earlier; i < events.size(); ++i) {
        const auto& event = events[i];
        if (event.page != "挑战章节选择界面") continue;
        // The comparison adds 1 or 0. One visit has to give exactly one begin and one end, so a
        // doubled report would fail as well as a missing one.
        begins += event.kind == UsageStatistics::Event::Kind::PageBegin;
        ends += event.kind == UsageStatistics::Event::Kind::PageEnd;
    }
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
}

}  // namespace
