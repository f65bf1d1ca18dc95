/*
 * Sits a whole paper in test mode, as a pupil would, from the first question to the submit. At
 * each step the test finds out which page class is on show, answers it through that page's
 * controls, and taps the Next button it gets back; the last of these taps submits the paper. The
 * request sent to the server is then unpacked and compared with the answers given, and the
 * screen's own list is checked for its judgements. The answers chosen here and the expected map at
 * the end belong together, so a change in one needs the same change in the other.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/uikit/UITextField.h"
#include "question/ContentChooseMView.h"
#include "question/ContentChooseView.h"
#include "question/ContentFillView.h"
#include "question/ContentSubjectiveView.h"
#include "question/ContentTextView.h"
#include "question/ContentVideoView.h"
#include "question/ContentWhetherView.h"
#include "question/Topic.h"
#include "tests/question/TopicScreenFixture.h"

namespace {

// Adds to the screen fixture the steps of a first attempt: opening the seeded paper, answering
// whichever page is on show, and unpacking the submitted result.
class EveryKindPaperTest : public TopicScreenFixture {
  protected:
    // 第1课 诗词综合挑战 taken for the first time.
    void openFirstAttempt() {
        open(seededPaper("8110101"), [](TopicViewController& s) {
            s.setBmid("81101");
            s.setPsid("811011");
            s.setPid("8110101");
            s.setSeqid("0");
            s.setTPVCtitle("第1课 诗词综合挑战");
            s.setIsTest(true);
            s.setIsTestReveal(true);
            s.setIsStandardAnswerHidden(true);
            s.setIsFirstOrNot(true);
        });
    }

    // Answers the page on show as a pupil would and gives back its Next button; the kind of
    // page found is added to `seen`.
    std::shared_ptr<UIButton> answerShown(std::vector<std::string>& seen) {
        // The casts try the page classes one after another. Several kinds share one class, so
        // QTYPE picks the answer inside a branch where the kinds expect different ones.
        const auto& page = screen->currentTopicView();
        if (auto choose = std::dynamic_pointer_cast<ContentChooseView>(page)) {
            seen.push_back("choose");
            // Kind 12 is answered D and the other choice kind B, which come back as Q1012 and
            // Q1001 in the submitted result.
            tapOption(choose->topic()->QTYPE() == 12 ? "D" : "B");
            return choose->btnNext;
        }
        if (auto multiple = std::dynamic_pointer_cast<ContentChooseMView>(page)) {
            seen.push_back("multiple");
            // Options 0, 2 and 4 are A, C and E. The tap on the post button hands them in
            // together, and they are sent as "A,C,E".
            for (int i : {0, 2, 4}) tapView(multiple->optionButtons().at(i));
            tapView(multiple->btnReplyPost);
            return multiple->btnNext;
        }
        if (auto whether = std::dynamic_pointer_cast<ContentWhetherView>(page)) {
            seen.push_back("whether");
            // Kind 3 is answered true, sent as A; the other kind on this page is answered false,
            // sent as B.
            tapView(whether->topic()->QTYPE() == 3 ? whether->btnReplyCorrect
                                                   : whether->btnReplyWrong);
            return whether->btnNext;
        }
        if (auto fill = std::dynamic_pointer_cast<ContentFillView>(page)) {
            seen.push_back("fill");
            // The apostrophe in the second answer checks that such a character reaches the
            // submitted result unchanged.
            fill->field->setText(fill->topic()->QTYPE() == 4 ? "春风" : "It's");
            tapView(fill->btnReplyPost);
            return fill->btnNext;
        }
        if (auto subjective = std::dynamic_pointer_cast<ContentSubjectiveView>(page)) {
            seen.push_back("subjective");
            subjective->textMyAnswer->setText("边学边想");
            // The reference answer is opened first, since the pupil judges their own text against
            // it with the button tapped next.
            EXPECT_TRUE(harness.tapText("参考答案"));
            tapView(subjective->btnReplyCorrect);
            return subjective->btnNext;
        }
        if (auto video = std::dynamic_pointer_cast<ContentVideoView>(page)) {
            seen.push_back("video");
            // A video page is not answered at all; its Next must be enabled without it, as must
            // that of a text page.
            return video->btnNext;
        }
        if (auto text = std::dynamic_pointer_cast<ContentTextView>(page)) {
            seen.push_back("text");
            return text->btnNext;
        }
        // Reached for a page of no known class. The caller's ASSERT_TRUE turns the null into a
        // failure naming the question.
        return nullptr;
    }

    // The request's "result" field is itself JSON text holding a list of objects such as {"k":
    // "8110101_Q1001", "v": "B"}, so it is parsed a second time here. A missing or malformed field
    // gives an empty map, which then fails the caller's comparison. If a key came twice, the later
    // value would win.
    static std::map<std::string, std::string> answersOf(const json& fields) {
        std::map<std::string, std::string> out;
        auto list = Json::parse(fields.value("result", ""));
        if (!list || !list->is_array()) return out;
        for (const auto& item : *list) {
            EXPECT_EQ(item.size(), 2u) << item.dump();
            out[item.value("k", "")] = item.value("v", "");
        }
        return out;
    }
};

TEST_F(EveryKindPaperTest, APaperOfEveryKindIsAnsweredThroughItsPagesAndSubmitted) {
    openFirstAttempt();
    ASSERT_EQ(screen->topicList().size(), 12u);  // kind 13 dropped
    std::vector<std::string> seen;
    for (int step = 0; step < 12; ++step) {
        // Proves that the previous tap on Next moved on by exactly one question.
        ASSERT_EQ(screen->topicIndex(), step);
        auto next = answerShown(seen);
        ASSERT_TRUE(next) << "no page for question " << step;
        // In test mode Next opens only after an answer, so this also shows that the answer just
        // given was accepted.
        ASSERT_TRUE(next->isEnabled()) << "question " << step;
        EXPECT_EQ(next->currentTitle(), step == 11 ? "提交" : "下一题") << step;
        tapView(next);
        // Lets the page change, or the submit after question 11, finish before anything is read.
        harness.runUntilIdle();
    }
    // The seeded questions run through kinds 1 to 12 in order, so this list is also the mapping
    // from kind to page class.
    EXPECT_EQ(seen, (std::vector<std::string>{"choose", "multiple", "whether", "fill", "video",
                                              "text", "subjective", "text", "text", "fill",
                                              "whether", "choose"}));
    auto saved = sent("save.sj.result.jds");
    // The result must be sent once only. The assertion also guards the index below.
    ASSERT_EQ(saved.size(), 1u);
    // Keys are the paper id, an underscore and the question id. Only eight of the twelve questions
    // appear: the video page and the three text pages take no answer and must not be sent.
    EXPECT_EQ(answersOf(saved[0]), (std::map<std::string, std::string>{
                                       {"8110101_Q1001", "B"},
                                       {"8110101_Q1002", "A,C,E"},
                                       {"8110101_Q1003", "A"},
                                       {"8110101_Q1004", "春风"},
                                       {"8110101_Q1007", "边学边想"},
                                       {"8110101_Q1010", "It's"},
                                       {"8110101_Q1011", "B"},
                                       {"8110101_Q1012", "D"},
                                   }));
    // All right, the subjective one by the pupil's own judgement.
    for (const auto& [index, answer] : screen->answerList())
        EXPECT_EQ(answer->isCorrect(), 1) << index;
}

}  // namespace
