#include <gtest/gtest.h>

#include <string>

#include "platform/render/ScreenRenderer.h"
#include "platform/uikit/Keyboard.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITextField.h"
#include "question/ContentChooseMView.h"
#include "question/ContentChooseView.h"
#include "question/ContentFillView.h"
#include "question/ContentSubjectiveView.h"
#include "question/ContentWhetherView.h"
#include "tests/question/TopicScreenFixture.h"
#include "tests/support/LayoutCheck.h"

namespace {

// The small tap targets the layout check finds on the question pages: the option letters'
// buttons keep the sizes the pages make them at (40 x 40 for one answer, round as their
// pictures are; 60 x 43 for several), below the 44-point target.
LayoutCheck& givenOnQuestionPages(LayoutCheck& look) {
    static const char* const letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
    for (const char* letter : letters)
        look.allow(std::string("small target: UIButton \"") + letter + "\"",
                   "the size the page makes its option buttons at");
    return look;
}

struct Look {
    bool tall;
    bool review;
    // Questions in the paper: the seeded twelve, or as many taken from them in turn.
    int count = 12;
};

// Every page of the paper of every kind, as a pupil meets it in a first attempt and in a
// review with the analysis open, on both screen sizes: nothing lies over anything, every text
// can be read.
class QuestionPagesLayoutTest : public PhoneSizeFixture,
                                public ::testing::WithParamInterface<Look> {
  protected:
    bool tall() const override { return GetParam().tall; }

    void openPaper() {
        // The sign-in screen hides the bar for every screen after it.
        navigation()->setNavigationBarHidden(true, false);
        const bool review = GetParam().review;
        open(paperOf(GetParam().count), [review](TopicViewController& s) {
            s.setPid("8110101");
            s.setTPVCtitle("第1课 诗词综合挑战");
            s.setIsTest(!review);
            s.setIsTestReveal(!review);
            s.setIsStandardAnswerHidden(!review);
            s.setIsFirstOrNot(!review);
            if (review) s.setLabtitleString("题目答案");
        });
    }

    // The seeded paper's questions of every kind, taken in turn until there are `count`.
    json paperOf(int count) {
        json kinds = json::array();
        for (const auto& record : seededPaper("8110101"))
            if (record.value("QTYPE", 0) != 13) kinds.push_back(record);
        if (count == static_cast<int>(kinds.size())) return kinds;
        json paper = json::array();
        for (int i = 0; i < count; ++i) {
            json record = kinds[static_cast<size_t>(i) % kinds.size()];
            record["EQID"] = record.value("EQID", "") + "-" + std::to_string(i + 1);
            paper.push_back(record);
        }
        return paper;
    }

    void check(const std::string& state) {
        harness.runUntilIdle();
        auto look = LayoutCheck::of(*harness.window());
        givenOnQuestionPages(look);
        std::string name = std::string(GetParam().tall ? "568" : "480") +
                           (GetParam().review ? "-review-" : "-test-") +
                           std::to_string(GetParam().count) + "-" +
                           std::to_string(screen->topicIndex() + 1) + "-" + state;
        look.picture(name);
        auto problems = look.problems();
        EXPECT_TRUE(problems.empty()) << name << "\n" << LayoutCheck::describe(problems);
    }

    // Answers the page on show through its own controls, where it takes an answer.
    void answerShown() {
        const auto& page = screen->currentTopicView();
        if (auto choose = std::dynamic_pointer_cast<ContentChooseView>(page)) {
            // front() on an empty list is undefined, so a page without options is simply left
            // unanswered.
            if (!choose->optionButtons().empty()) tapView(choose->optionButtons().front());
        } else if (auto multiple = std::dynamic_pointer_cast<ContentChooseMView>(page)) {
            if (!multiple->optionButtons().empty()) tapView(multiple->optionButtons().front());
            // Picking options is not yet an answer on this page; it has to be posted.
            tapView(multiple->btnReplyPost);
        } else if (auto whether = std::dynamic_pointer_cast<ContentWhetherView>(page)) {
            tapView(whether->btnReplyCorrect);
        } else if (auto fill = std::dynamic_pointer_cast<ContentFillView>(page)) {
            // Typed through the harness rather than set on the field, so the keyboard really comes
            // up. Giving up first responder sends it away again before the button is tapped and
            // the layout is checked.
            auto typed = harness.type(fill->field, "春风");
            EXPECT_TRUE(typed) << typed.message;
            fill->field->resignFirstResponder();
            tapView(fill->btnReplyPost);
        } else if (auto subjective = std::dynamic_pointer_cast<ContentSubjectiveView>(page)) {
            auto typed = harness.type(subjective->textMyAnswer, "边学边想");
            EXPECT_TRUE(typed) << typed.message;
            subjective->textMyAnswer->resignFirstResponder();
            // The judging button is tapped only after the reference answer has been opened. Video
            // and text pages match no branch and stay as they are.
            EXPECT_TRUE(harness.tapText("参考答案"));
            tapView(subjective->btnReplyCorrect);
        }
    }
};

TEST_P(QuestionPagesLayoutTest, EveryPageInEveryStateShowsNothingOverAnything) {
    openPaper();
    const int count = static_cast<int>(screen->topicList().size());
    ASSERT_EQ(count, GetParam().count);
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(screen->topicIndex(), i);
        check(i == count - 1 ? "last" : "question");
        answerShown();
        check("answered");
        if (i + 1 < count) screen->showNext();
    }
}

// The body moves for the keyboard; the field being typed in stays in view, between the top bar
// and the keyboard's top edge, with what was typed; a tap beside it takes the keyboard away.
TEST_P(QuestionPagesLayoutTest, TheFieldBeingEditedStaysInViewAboveTheKeyboard) {
    navigation()->setNavigationBarHidden(true, false);
    open(json::array({record(4, "F1", "春风"), record(7, "S1", "")}));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const auto& page = screen->currentTopicView();
        std::shared_ptr<UITextField> field;
        if (auto fill = std::dynamic_pointer_cast<ContentFillView>(page)) field = fill->field;
        if (auto subjective = std::dynamic_pointer_cast<ContentSubjectiveView>(page))
            field = subjective->textMyAnswer;
        ASSERT_TRUE(field);
        auto typed = harness.type(field, "春风又绿");
        ASSERT_TRUE(typed) << typed.message;
        ASSERT_TRUE(Keyboard::isShown());
        CGRect r = field->convertRectToView(field->bounds(), nullptr);
        const CGRect shown = ScreenRenderer::presentedRectOf(r);
        EXPECT_GE(shown.minY(), 44) << "under the top bar";
        EXPECT_LE(shown.maxY(), Keyboard::shownFrame().minY()) << "under the keyboard";
        EXPECT_EQ(field->text(), "春风又绿");
        // The question's first line stays below the header.
        auto question = std::static_pointer_cast<QuestionPage>(page)->webTopicContent;
        ASSERT_TRUE(question);
        const CGRect q = ScreenRenderer::presentedRectOf(
            question->convertRectToView(question->bounds(), nullptr));
        EXPECT_GE(q.minY(), 44) << "the question under the header";
        EXPECT_EQ(harness.window()->hitTest({r.midX(), r.midY()}), field);
        LayoutCheck::of(*harness.window())
            .picture(std::string(GetParam().tall ? "568" : "480") + "-keyboard-" +
                     std::to_string(i + 1));

        // A tap on the page beside the field, above the keyboard.
        auto beside = ScreenRenderer::screenPointOf({150, Keyboard::shownFrame().minY() - 40});
        harness.window()->sendTap(beside);
        harness.runUntilIdle();
        EXPECT_FALSE(Keyboard::isShown());
        EXPECT_EQ(screen->scrollBody->frame().origin.y, 0);
        screen->showNext();
        harness.runUntilIdle();
    }
}

std::vector<Look> looks() {
    std::vector<Look> all;
    for (int count : {12, 9, 10, 100})
        for (bool tall : {false, true})
            for (bool review : {false, true}) all.push_back({tall, review, count});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Screens, QuestionPagesLayoutTest, ::testing::ValuesIn(looks()),
                         [](const auto& info) {
                             return std::string(info.param.tall ? "Tall" : "Short") +
                                    (info.param.review ? "Review" : "FirstAttempt") +
                                    std::to_string(info.param.count);
                         });

}  // namespace

namespace {

// Pages of every answering kind in every shape a paper brings: short and long question texts,
// with and without audio, and from 2 to 10 options, on both screen sizes, with the analysis
// open and an answer given.
class QuestionPageShapesTest : public PhoneSizeFixture, public ::testing::WithParamInterface<bool> {
  protected:
    bool tall() const override { return GetParam(); }

    // Builds one record of the wanted shape. A long question has twelve paragraphs and an analysis
    // with 200 letters in one unbroken run, which has no space to wrap at; the short form has one
    // paragraph and 10 letters. Only kind 2 gets two standard answers.
    static json shaped(int qtype, int options, bool longText, bool audio) {
        std::string text = "<p>下列说法正确的是：</p>";
        if (longText)
            for (int i = 0; i < 12; ++i)
                text +=
                    "<p>第" + std::to_string(i + 1) + "段：春风又绿江南岸，明月何时照我还。</p>";
        json r =
            record(qtype, "S1", qtype == 2 ? json("A,C") : json("A"),
                   {{"OPTIONSNUM", options},
                    {"QCONTENT_TV", text},
                    {"ANALYTIC_TV", "<p>解析：" + std::string(longText ? 200 : 10, 'x') + "</p>"}});
        // The audio goes into QCONTENT and the visible text into QCONTENT_TV, so adding audio
        // leaves the text's length alone.
        if (audio) r["QCONTENT"] = "<embed flashvars=\"file=u3/a7.flv&autostart=false\">";
        return r;
    }

    void checkShape(int qtype, int options, bool longText, bool audio) {
        std::string name = std::string(GetParam() ? "568" : "480") + "-kind" +
                           std::to_string(qtype) + "-" + std::to_string(options) +
                           (longText ? "-long" : "-short") + (audio ? "-audio" : "");
        SCOPED_TRACE(name);
        navigation()->popToRootViewControllerAnimated(false);
        open(json::array({shaped(qtype, options, longText, audio)}),
             [](TopicViewController& s) { s.setIsStandardAnswerHidden(false); });
        harness.runUntilIdle();
        const auto& page = screen->currentTopicView();
        if (auto choose = std::dynamic_pointer_cast<ContentChooseView>(page)) {
            ASSERT_EQ(static_cast<int>(choose->optionButtons().size()), options);
            tapView(choose->optionButtons().back());
        }
        if (auto multiple = std::dynamic_pointer_cast<ContentChooseMView>(page)) {
            ASSERT_EQ(static_cast<int>(multiple->optionButtons().size()), options);
            tapView(multiple->optionButtons().back());
        }
        auto look = LayoutCheck::of(*harness.window());
        givenOnQuestionPages(look);
        look.picture(name);
        auto problems = look.problems();
        EXPECT_TRUE(problems.empty()) << LayoutCheck::describe(problems);
    }
};

TEST_P(QuestionPageShapesTest, NothingLiesOverAnythingWhateverTheQuestionBrings) {
    navigation()->setNavigationBarHidden(true, false);
    // Two choice kinds, nine option counts and two text lengths make 36 shapes, with audio only at
    // four options. The other three kinds add 3 * 2 * 2 = 12, so each screen size sees 48.
    for (int qtype : {1, 2})
        for (int options = 2; options <= 10; ++options)
            for (bool longText : {false, true}) checkShape(qtype, options, longText, options == 4);
    for (int qtype : {3, 4, 7})
        for (bool longText : {false, true})
            for (bool audio : {false, true}) checkShape(qtype, 0, longText, audio);
}

INSTANTIATE_TEST_SUITE_P(Screens, QuestionPageShapesTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Tall" : "Short"; });

}  // namespace
