#include "question/QuestionPages.h"

#include <gtest/gtest.h>

#include "platform/uikit/InterfaceLoader.h"
#include "platform/uikit/UILabel.h"
#include "question/ContentChooseMView.h"
#include "question/ContentWhetherView.h"
#include "question/QuestionPage.h"
#include "tests/question/TopicScreenFixture.h"

namespace {

class QuestionPagesTest : public TopicScreenFixture {};

TEST_F(QuestionPagesTest, EveryKindFromOneToTwelveHasAPageThatLoadsFromItsFile) {
    const std::map<int, std::string> expected = {
        {1, "ContentChooseView"},     {2, "ContentChooseMView"},  {3, "ContentWhetherView"},
        {4, "ContentFillView"},       {5, "ContentVideoView"},    {6, "ContentTextView"},
        {7, "ContentSubjectiveView"}, {8, "ContentTextView"},     {9, "ContentTextView"},
        {10, "ContentFillView"},      {11, "ContentWhetherView"}, {12, "ContentChooseView"},
    };
    for (const auto& [kind, className] : expected) {
        SCOPED_TRACE(kind);
        const QuestionPageKind* row = QuestionPages::find(kind);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->className, className);
        EXPECT_EQ(row->video, kind == 5);
        EXPECT_EQ(row->revisit == nullptr, kind == 5 || kind == 6 || kind == 8 || kind == 9);
        auto load = InterfaceLoader::load(className, nullptr);
        ASSERT_TRUE(load.ok()) << load.error;
        ASSERT_FALSE(load.objects.empty());
        EXPECT_TRUE(std::dynamic_pointer_cast<QuestionPage>(load.objects.front()));
    }
    EXPECT_FALSE(QuestionPages::find(13));
    EXPECT_FALSE(QuestionPages::find(0));
}

TEST_F(QuestionPagesTest, ARevisitKeepsThePageAndItsAnswer) {
    open(json::array({record(3, "T1", "A"), record(3, "T2", "B")}));
    auto first = shown<ContentWhetherView>();
    ASSERT_TRUE(first);
    tapView(first->btnReplyWrong);
    screen->showNext();
    screen->showPrev();
    harness.runUntilIdle();
    EXPECT_EQ(shown<ContentWhetherView>(), first);
    EXPECT_EQ(first->labReplyTitle->text(), "我的答案：(错误)");
    EXPECT_EQ(first->reportCount(), 1);
    EXPECT_EQ(screen->contentViewList().size(), 2u);
}

TEST_F(QuestionPagesTest, QuestionAudioIsHandedToTheScreenWhichSwitchesTheButtons) {
    const std::string audio = R"(<embed flashvars="file=u3/a7.flv">)";
    for (int qtype : {2, 3, 4, 7}) {
        for (bool withAudio : {false, true}) {
            SCOPED_TRACE(std::to_string(qtype) + " " + std::to_string(withAudio));
            navigation()->popToRootViewControllerAnimated(false);
            open(json::array({record(qtype, "A1", "A", {{"QCONTENT", withAudio ? audio : ""}})}),
                 [](TopicViewController& t) { t.setIsStandardAnswerHidden(true); });
            auto start =
                std::dynamic_pointer_cast<UIButton>(harness.findByOutlet("btnStartTopicVoice"));
            auto pause =
                std::dynamic_pointer_cast<UIButton>(harness.findByOutlet("btnPauseTopicVoice"));
            if (!withAudio) {
                EXPECT_TRUE(!start || start->isHidden());
                EXPECT_TRUE(!pause || pause->isHidden());
                continue;
            }
            ASSERT_TRUE(start && pause);
            EXPECT_FALSE(start->isHidden());
            EXPECT_TRUE(pause->isHidden());
            tapView(start);
            EXPECT_TRUE(start->isHidden());
            EXPECT_FALSE(pause->isHidden());
            tapView(pause);
            EXPECT_FALSE(start->isHidden());
        }
    }
}

class QuestionPagesTallTest : public QuestionPagesTest {
  protected:
    HarnessOptions options() override {
        HarnessOptions tall;
        tall.tallPhone = true;
        return tall;
    }
};

TEST_F(QuestionPagesTallTest, OnATallScreenTheFirstAnsweringPageMovesItsReplyPanelRight) {
    struct Case {
        int qtype;
        CGRect laidOut;
    };
    const std::vector<Case> table = {{2, CGRectMake(280, 0, 175, 256)},
                                     {3, CGRectMake(290, 0, 175, 256)}};
    for (const Case& c : table) {
        SCOPED_TRACE(c.qtype);
        navigation()->popToRootViewControllerAnimated(false);
        open(json::array({record(c.qtype, "P1", "A"), record(c.qtype, "P2", "A")}));
        screen->showNext();
        harness.runUntilIdle();
        harness.window()->layoutIfNeeded();
        auto reply = [&](size_t i) {
            auto page = screen->contentViewList().at(i);
            if (auto m = std::dynamic_pointer_cast<ContentChooseMView>(page))
                return m->viewReplyContent->frame();
            return std::dynamic_pointer_cast<ContentWhetherView>(page)->viewReplyContent->frame();
        };
        EXPECT_EQ(reply(0), CGRectMake(568 - 288, 0, 175, 256));
        EXPECT_EQ(reply(1), c.laidOut);
    }
}

}  // namespace
