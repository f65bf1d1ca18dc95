/*
 * Opens a seeded paper in three modes and works each page through its own text fields and buttons,
 * looking after every step for the standard answer line or the analysis view. The Attempt
 * parameter sets the mode, and openPaper turns it into screen settings. givenAway is the one
 * probe: an empty string means nothing was shown, and walkPage calls it after each action. The
 * answering modes require that empty string on every page. The review mode requires at least one
 * find over the whole paper, which also proves that the probe can find something.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWebView.h"
#include "question/ContentSubjectiveView.h"
#include "question/QuestionPage.h"
#include "tests/question/TopicScreenFixture.h"

namespace {

constexpr const char* kStandardLine = "正确答案";

// The word is the mode word of the title, and an empty one marks a first attempt; presets puts
// earlier answers into the records.
struct Attempt {
    const char* name;
    bool review;
    bool presets;
    const char* word;
};

// Each question of 第1课 诗词综合挑战, taken page by page through every control the page
// offers: while the paper is answered (first attempt, re-challenge with the earlier answers)
// no step shows the standard answer or the analysis; a review shows them.
class NoAnswerGivenAwayTest : public TopicScreenFixture,
                              public ::testing::WithParamInterface<Attempt> {
  protected:
    void openPaper() {
        json paper = seededPaper("8110101");
        const Attempt a = GetParam();
        if (a.presets)
            for (auto& record : paper) record["UANSWER"] = earlierAnswer(record);
        open(paper, [a](TopicViewController& s) {
            s.setPid("8110101");
            s.setTPVCtitle("第1课 诗词综合挑战");
            s.setIsTest(!a.review);
            s.setIsTestReveal(!a.review);
            s.setIsStandardAnswerHidden(!a.review);
            s.setIsFirstOrNot(std::string(a.word).empty());
            s.setLabtitleString(a.word);
            if (a.presets) {
                s.setQuestionAnswer("A");
                s.setIndexString("index");
            }
        });
    }

    // The form follows the question kind: kind 2 gets a comma list, kind 10 a text with an
    // apostrophe. A record without QTYPE reads as 0 and gets "A".
    static std::string earlierAnswer(const json& record) {
        switch (record.value("QTYPE", 0)) {
            case 2:
                return "A,C";
            case 4:
                return "春风";
            case 10:
                return "It's";
            default:
                return "A";
        }
    }

    // Walks depth first and stops at a hidden or fully transparent view, so a label inside a
    // hidden parent does not count even if it is not hidden itself.
    static void visible(const std::shared_ptr<UIView>& view, std::vector<UIView*>& found) {
        if (!view || view->isHidden() || view->alpha() <= 0) return;
        found.push_back(view.get());
        for (const auto& child : view->subviews()) visible(child, found);
    }

    // What the page on show lets the pupil read of the standard answer or the analysis.
    std::string givenAway() {
        harness.runUntilIdle();
        std::vector<UIView*> views;
        visible(screen->currentTopicView(), views);
        for (UIView* view : views) {
            auto* label = dynamic_cast<UILabel*>(view);
            if (label && label->text().find(kStandardLine) != std::string::npos)
                return label->text();
            // Being visible is enough here; the web view's content is not read.
            if (dynamic_cast<UIWebView*>(view) && view->outletName() == "webResolveDetail")
                return "the analysis";
        }
        for (const auto& message : harness.messages())
            if (message.find(kStandardLine) != std::string::npos) return message;
        return "";
    }

    // The page's own buttons, as the pupil finds them, but the ones that leave it.
    std::vector<std::shared_ptr<UIButton>> controls() {
        std::vector<UIView*> views;
        visible(screen->currentTopicView(), views);
        std::vector<std::shared_ptr<UIButton>> buttons;
        for (UIView* view : views) {
            auto* button = dynamic_cast<UIButton*>(view);
            const std::string& outlet = view->outletName();
            // Next and previous would change the page in the middle of the walk.
            if (!button || outlet == "btnNext" || outlet == "btnPrev" || !button->isEnabled())
                continue;
            // Shared ownership keeps the button alive while earlier taps of the round change the
            // page.
            buttons.push_back(button->self<UIButton>());
        }
        return buttons;
    }

    // Walks every control of the page; returns what the first step that gave the answer away
    // showed, or "".
    std::string walkPage() {
        const auto& page = screen->currentTopicView();
        const bool subjective = std::dynamic_pointer_cast<ContentSubjectiveView>(page) != nullptr;
        std::vector<UIView*> views;
        visible(page, views);
        for (UIView* view : views)
            if (auto* field = dynamic_cast<UITextField*>(view)) {
                auto typed = harness.type(field->self<UIView>(), "春风");
                EXPECT_TRUE(typed) << typed.message;
                field->resignFirstResponder();
                if (auto shown = givenAway(); !shown.empty()) return "typing: " + shown;
            }
        // The subjective page's reference answer is there for the pupil to judge by.
        if (subjective) return "";
        // The second round taps in the state the first one left, and controls() is asked again, so
        // buttons that appeared or became enabled meanwhile are included.
        for (int round = 0; round < 2; ++round)
            for (const auto& button : controls()) {
                // A button listed at the start of the round may no longer take a tap; it is then
                // skipped, not failed.
                if (!harness.tap(button)) continue;
                if (auto shown = givenAway(); !shown.empty())
                    return button->currentTitle() + ": " + shown;
            }
        return "";
    }
};

TEST_P(NoAnswerGivenAwayTest, NoStepShowsTheStandardAnswerWhileThePaperIsAnswered) {
    openPaper();
    const int count = static_cast<int>(screen->topicList().size());
    // Without this an empty or short paper would let the loop pass unnoticed.
    ASSERT_GT(count, 5);
    bool seen = false;
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE("question " + std::to_string(i + 1));
        // Holds only if no control left the page and the last showNext moved on by exactly one.
        ASSERT_EQ(screen->topicIndex(), i);
        // Probed before any control is touched, so that a page which shows the answer on opening
        // is told apart from a step that does.
        const std::string opened = givenAway();
        const std::string walked = walkPage();
        if (GetParam().review) {
            seen = seen || !opened.empty() || !walked.empty();
        } else {
            EXPECT_EQ(opened, "");
            EXPECT_EQ(walked, "");
        }
        if (i + 1 < count) screen->showNext();
    }
    if (GetParam().review) {
        EXPECT_TRUE(seen) << "the review shows no standard answer";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, NoAnswerGivenAwayTest,
                         ::testing::Values(Attempt{"FirstAttempt", false, false, ""},
                                           Attempt{"Rechallenge", false, true, "错题再战"},
                                           Attempt{"Review", true, true, "题目答案"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
