#include "question/TopicViewController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/kit/UsageStatistics.h"
#include "platform/uikit/Keyboard.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIProgressView.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWebView.h"
#include "question/Answer.h"
#include "question/Topic.h"
#include "tests/question/TopicScreenFixture.h"

namespace {

class TopicViewControllerTest : public TopicScreenFixture {
  protected:
    // A paper of single choices Q1, Q2, … whose standard answer is B.
    static json choices(int n) {
        // EQIDs count from 1 while pages and recorded answers are indexed from 0, so Q1 is page 0.
        // A count of zero gives an empty array, not null.
        json paper = json::array();
        for (int i = 1; i <= n; ++i) paper.push_back(choice("Q" + std::to_string(i), "B"));
        return paper;
    }
    // Dereferences the label unchecked, so the screen or page must already have created it.
    std::string text(const std::shared_ptr<UILabel>& label) { return label->text(); }
};

TEST_F(TopicViewControllerTest, TheClockCountsSecondsWithPaddedSecondsAndUnpaddedMinutes) {
    open(choices(1));
    EXPECT_EQ(text(screen->labTimes), "用时：0:00");
    EXPECT_FALSE(screen->labTimes->isHidden());
    const std::vector<std::pair<int, std::string>> table = {
        {9, "用时：0:09"},  {10, "用时：0:10"},   {65, "用时：1:05"},
        {75, "用时：1:15"}, {600, "用时：10:00"}, {3600, "用时：60:00"},
    };
    // The table holds total seconds since opening, while the harness advances by a difference. Its
    // steps are therefore 9, 1, 55, 10, 525 and 3000. Rows must stay in ascending order, or a step
    // would be negative.
    int elapsed = 0;
    for (const auto& [seconds, shown] : table) {
        harness.advance(seconds - elapsed);
        elapsed = seconds;
        EXPECT_EQ(text(screen->labTimes), shown) << seconds;
        EXPECT_EQ(screen->myTime(), seconds);
    }
}

TEST_F(TopicViewControllerTest, TheTitleLineAndTheClockFollowTheModeWord) {
    struct Case {
        std::string word, title;
        bool clock;
    };
    // An empty word leaves the title alone, 错题再战 goes in front with a hyphen, and 题目答案 goes behind
    // without one. Only the last also hides the clock, and the elapsed time then stays at 0 after
    // 30 seconds, so the count itself is off and not merely its label.
    for (const Case& c : {Case{"", "第1课", true}, Case{"错题再战", "错题再战-第1课", true},
                          Case{"题目答案", "第1课题目答案", false}}) {
        SCOPED_TRACE(c.word);
        navigation()->popToRootViewControllerAnimated(false);
        open(choices(1), [&](TopicViewController& s) {
            s.setTPVCtitle("第1课");
            s.setLabtitleString(c.word);
        });
        harness.advance(30);
        EXPECT_EQ(text(screen->labTitleTips), c.title);
        EXPECT_EQ(screen->labTimes->isHidden(), !c.clock);
        EXPECT_EQ(screen->myTime(), c.clock ? 30 : 0);
    }
}

TEST_F(TopicViewControllerTest, ProgressLabelsAndBarFollowThePages) {
    open(choices(3));
    // The scroll area is sized for the whole paper on opening, at 480 points a question, before
    // the later pages are visited.
    EXPECT_EQ(screen->scrollContent->contentSize(), CGSizeMake(480 * 3, 256));
    // Percentages are cut, not rounded: 2 of 3 is 66.67 and shows as 66. The bar is expected to
    // take the cut figure too, 0.66 and not 0.6667, so label and bar agree.
    const std::vector<std::tuple<std::string, std::string, double>> table = {
        {"进度：33%", "题目：1/3", 0.33},
        {"进度：66%", "题目：2/3", 0.66},
        {"进度：100%", "题目：3/3", 1.0}};
    for (size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(i);
        // Opening already shows the first page, so only the second and third rounds need a tap.
        if (i > 0) tapNext();
        EXPECT_EQ(screen->topicIndex(), static_cast<int>(i));
        EXPECT_EQ(text(screen->labPercenTage), std::get<0>(table[i]));
        EXPECT_EQ(text(screen->labRatio), std::get<1>(table[i]));
        EXPECT_DOUBLE_EQ(screen->progressStudy->progress(), std::get<2>(table[i]));
        EXPECT_EQ(screen->scrollContent->contentOffset().x, 480.0 * i);
        ASSERT_TRUE(current());
        EXPECT_EQ(current()->frame(), CGRectMake(480.0 * i, 0, 480, 256));
    }
    // Back to the second page: the same page, not a new one, scrolled to in 0.3 s, easing in.
    auto second = page(1);
    // Paging forward may have logged animations of its own. With the log emptied here, the last
    // entry must come from the step back.
    UIView::clearAnimationLog();
    screen->showPrev();
    ASSERT_FALSE(UIView::animationLog().empty());
    EXPECT_EQ(UIView::animationLog().back().name, "showPrev");
    EXPECT_DOUBLE_EQ(UIView::animationLog().back().duration, 0.3);
    EXPECT_EQ(UIView::animationLog().back().curve, UIViewAnimationCurve::EaseIn);
    EXPECT_EQ(screen->scrollContent->contentOffset().x, 480.0);
    // Compares pointers, so a rebuilt page with identical content would fail.
    EXPECT_EQ(current(), second);
    EXPECT_EQ(screen->contentViewList().size(), 3u);
    EXPECT_EQ(text(screen->labRatio), "题目：2/3");
}

TEST_F(TopicViewControllerTest, ARevisitedPageTakesTheRevealFlagsAndKeepsItsContent) {
    open(choices(2), [](TopicViewController& s) {
        s.setIsTest(false);
        s.setIsTestReveal(true);
    });
    // Holds on to the page object so that the checks after paging away and back look at the same
    // instance.
    auto first = page(0);
    tapOption("A");
    EXPECT_FALSE(first->isTest());
    screen->setIsStandardAnswerHidden(true);
    tapNext();
    screen->showPrev();
    EXPECT_EQ(current(), first);
    // The page began with its test flag false, from the screen's test setting. On the return visit
    // it carries the reveal setting, true, although nothing set the test flag again.
    EXPECT_TRUE(first->isTest());
    EXPECT_TRUE(first->isStandardAnswerHidden());
    EXPECT_EQ(first->labReplyTitle->text(), "我的答案：(A)");  // nothing reloaded
    EXPECT_EQ(first->optionButtons().size(), 4u);
}

TEST_F(TopicViewControllerTest, KindsOutsideOneToTwelveAreDroppedFromThePaper) {
    json missingKind = choice("Q4", "B");
    // Removes the key altogether, a different case from a kind that is present but out of range,
    // as in Q2 with "13" given as text.
    missingKind.erase("QTYPE");
    json unknown = choice("Q2", "B");
    unknown["QTYPE"] = "13";
    open(json::array({choice("Q1", "B"), unknown, choice("Q3", "B"), missingKind}));
    // Filtering comes before counting. Of four records Q1 and Q3 remain, so the ratio is out of 2,
    // Q3 moves up to the second page, and reaching it means 100%.
    EXPECT_EQ(text(screen->labRatio), "题目：1/2");
    EXPECT_EQ(screen->topicList().size(), 2u);
    tapNext();
    EXPECT_EQ(current()->topic()->EQID(), "Q3");
    EXPECT_EQ(text(screen->labPercenTage), "进度：100%");
}

TEST_F(TopicViewControllerTest, AnEmptyPaperShowsNoPageAndFullProgress) {
    // The lambda is called on the spot to give a paper of one record whose kind, 0, lies just
    // below the accepted range. The paper passed in is not empty; it becomes so once filtered.
    open(json::array({[] {
        json unknown = choice("Q1", "B");
        unknown["QTYPE"] = 0;
        return unknown;
    }()}));
    EXPECT_EQ(text(screen->labPercenTage), "进度：100%");
    EXPECT_EQ(text(screen->labRatio), "题目：0/0");
    EXPECT_TRUE(screen->contentViewList().empty());
    // With no page on show, both directions must do nothing: no crash, and no request as if the
    // paper had been finished.
    screen->showNext();
    screen->showPrev();
    EXPECT_TRUE(methods().empty());
}

TEST_F(TopicViewControllerTest, AnswersAreRecordedOncePerQuestionWithTheirCodes) {
    struct Case {
        std::vector<std::string> taps;  // the standard answer is B
        int code;
    };
    // Code 1 means right with a single tap, 2 right at the last of several taps, and 0 a wrong
    // last tap. Tapping B twice gives 2 although no wrong option was chosen, so the number of taps
    // decides between 1 and 2, not an earlier mistake.
    for (const Case& c :
         {Case{{"A", "B"}, 2}, Case{{"B", "A"}, 0}, Case{{"B"}, 1}, Case{{"B", "B"}, 2}}) {
        navigation()->popToRootViewControllerAnimated(false);
        open(choices(2), [](TopicViewController& s) { s.setIsTest(true); });
        for (const auto& letter : c.taps) tapOption(letter);
        // A second tap replaces the entry under the question's index instead of adding one. The
        // assertion also guards the lookup of index 0 below.
        ASSERT_EQ(screen->answerList().size(), 1u);
        const auto& recorded = screen->answerList().at(0);
        EXPECT_EQ(recorded->isCorrect(), c.code) << c.taps.size();
        EXPECT_EQ(recorded->content(), c.taps.back());
        EXPECT_EQ(recorded->eqid(), "Q1");
        // The fixture gives the score as the text "10"; the recorded answer holds it as a number.
        EXPECT_EQ(recorded->score(), 10);
    }
}

TEST_F(TopicViewControllerTest, PresetAnswersAreTextsFromEachPagesOwnRecord) {
    struct Case {
        std::string questionAnswer, indexString;
        json uanswer;
        std::optional<std::string> preset;
    };
    // Two settings choose the source. With an index string, the page's own UANSWER is used,
    // whatever the question answer says: "C" with a record of "D" gives "D". Without one, the
    // question answer itself is the preset, and an empty one gives none. Numbers become text,
    // arrays are joined with commas, and null, an object or an empty string give no preset.
    const std::vector<Case> table = {
        {"C", "index", "D", "D"},
        {"C", "index", 3, "3"},
        {"C", "index", nullptr, std::nullopt},
        {"C", "index", json::array({"A", "C"}), "A,C"},
        {"C", "index", json::array({"A"}), "A"},
        {"C", "index", json::object({{"A", 1}}), std::nullopt},
        {"", "index", "D", "D"},  // the record carries its own answer
        {"", "index", "", std::nullopt},
        {"", "", "D", std::nullopt},
        {"C", "", "D", "C"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.uanswer.dump() + " " + c.questionAnswer + " " + c.indexString);
        navigation()->popToRootViewControllerAnimated(false);
        json record = choice("Q1", "B");
        record["UANSWER"] = c.uanswer;
        open(json::array({record}), [&](TopicViewController& s) {
            s.setQuestionAnswer(c.questionAnswer);
            s.setIndexString(c.indexString);
            s.setIsStandardAnswerHidden(true);
        });
        // The page helper returns null when there is no single-choice page at the index, so this
        // must hold before the page is read.
        ASSERT_TRUE(page(0));
        EXPECT_EQ(page(0)->answer(), c.preset);
    }
}

TEST_F(TopicViewControllerTest, AReviewPageComesUpWithItsPresetAnswerAndOneReport) {
    json record = choice("Q1", "B");
    record["UANSWER"] = "C";
    open(json::array({record, choice("Q2", "B")}), [](TopicViewController& s) {
        s.setLabtitleString("题目答案");
        s.setQuestionAnswer("C");
        s.setIndexString("index");
        s.setIsTopicList(false);
    });
    auto shown = page(0);
    EXPECT_EQ(text(shown->labReplyTitle), "我的答案：(C)");
    EXPECT_FALSE(shown->imgReplyWrong->isHidden());
    EXPECT_TRUE(shown->imgReplyCorrect->isHidden());
    EXPECT_FALSE(shown->viewResolveContent->isHidden());
    // Nobody tapped: showing the preset is what records it, and only once. Q2 has not been visited
    // and adds no entry. C against the standard answer B gives code 0.
    ASSERT_EQ(screen->answerList().size(), 1u);
    EXPECT_EQ(screen->answerList().at(0)->content(), "C");
    EXPECT_EQ(screen->answerList().at(0)->isCorrect(), 0);
}

TEST_F(TopicViewControllerTest, AReChallengePageWithItsStandardAnswerHiddenPresetsNothing) {
    json record = choice("Q1", "B");
    record["UANSWER"] = "C";
    open(json::array({record}), [](TopicViewController& s) {
        s.setLabtitleString("错题再战");
        s.setQuestionAnswer("C");
        s.setIndexString("index");
        s.setIsTest(true);
        s.setIsStandardAnswerHidden(true);
    });
    EXPECT_EQ(text(page(0)->labReplyTitle), "我的答案：");
    EXPECT_TRUE(page(0)->viewResolveContent->isHidden());
    // The record carries C just as in the review case, yet nothing may be recorded either, or the
    // pupil would begin the new attempt with an answer already given.
    EXPECT_TRUE(screen->answerList().empty());
}

// A review whose first question is reading material still shows the pupil's answers: presets
// are on when any record carries one.
TEST_F(TopicViewControllerTest, AReviewOpeningOnReadingMaterialShowsTheLaterAnswers) {
    json reading = record(6, "R1", nullptr);
    json answered = choice("Q2", "B");
    answered["UANSWER"] = "C";
    open(json::array({reading, answered}), [](TopicViewController& s) {
        s.setLabtitleString("题目答案");
        s.setQuestionAnswer("");  // the first record's, which has none
        s.setIndexString("index");
        s.setIsTopicList(false);
    });
    // Called directly because the tapping helper insists on a single-choice page, and the paper
    // opens on another kind.
    screen->showNext();
    harness.runUntilIdle();
    ASSERT_TRUE(current());
    EXPECT_EQ(text(current()->labReplyTitle), "我的答案：(C)");
    EXPECT_FALSE(current()->viewResolveContent->isHidden());
}

// In a review the last page of every kind leaves the test screen, and nothing is sent.
TEST_F(TopicViewControllerTest, InAReviewTheLastPageOfEveryKindLeaves) {
    for (int qtype : {1, 2, 3, 4, 5, 6, 7}) {
        SCOPED_TRACE(qtype);
        navigation()->popToRootViewControllerAnimated(false);
        // Lets the pop from the previous round settle, so that the screen noted as root on the
        // next line is not the one being left.
        harness.runUntilIdle();
        auto root = harness.topScreen();
        // A paper of one question makes its first page the last one too.
        open(json::array({record(qtype, "L1", "A")}), [](TopicViewController& s) {
            s.setLabtitleString("题目答案");
            s.setIsTopicList(false);
        });
        const auto& page = screen->currentTopicView();
        ASSERT_TRUE(page);
        tapView(page->btnNext);
        harness.advance(1);
        EXPECT_EQ(harness.topScreen(), root);
    }
    EXPECT_TRUE(methods().empty());
}

// A paper that opens on a video keeps its clock label hidden.
TEST_F(TopicViewControllerTest, AFirstVideoQuestionKeepsTheClockHidden) {
    open(json::array({record(5, "V1", nullptr), choice("Q2", "B")}));
    EXPECT_TRUE(screen->labTimes->isHidden());
    EXPECT_TRUE(screen->progressView->isHidden());
    screen->showNext();
    harness.runUntilIdle();
    // The choice page that follows does not bring the clock back: the kind of the first question
    // settles it for the paper.
    EXPECT_TRUE(screen->labTimes->isHidden());
}

TEST_F(TopicViewControllerTest, ShownInLandscapeAndTurnedBackWhenCovered) {
    open(choices(1));
    auto application = UIApplication::sharedApplication();
    EXPECT_EQ(application->statusBarOrientation(), UIInterfaceOrientation::LandscapeRight);
    EXPECT_TRUE(application->isStatusBarHidden());
    EXPECT_EQ(screen->view()->transform(), CGAffineTransform::rotation(M_PI / 2));
    // The two landscape values are not interchangeable here: the status bar reports LandscapeRight
    // while rotation is accepted for LandscapeLeft alone.
    EXPECT_TRUE(
        screen->shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation::LandscapeLeft));
    EXPECT_FALSE(
        screen->shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation::LandscapeRight));
    EXPECT_FALSE(screen->shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation::Portrait));

    // The clock runs to 20, ignores the 10 seconds under the covering screen, and starts afresh on
    // return. Three seconds later it reads 3, not 23.
    harness.advance(20);
    auto cover = std::make_shared<FLViewController>();
    navigation()->pushViewController(cover, false);
    harness.runUntilIdle();
    EXPECT_EQ(screen->view()->transform(), CGAffineTransform::identity());
    EXPECT_EQ(application->statusBarOrientation(), UIInterfaceOrientation::Portrait);
    harness.advance(10);
    EXPECT_EQ(screen->myTime(), 20);  // stopped while covered
    navigation()->popViewControllerAnimated(false);
    harness.advance(3);
    EXPECT_EQ(screen->myTime(), 3);  // restarted from 0
}

TEST_F(TopicViewControllerTest, ReportsItsPageToTheUsageStatistics) {
    // Counts events of one kind for this screen's page name, leaving out what other screens
    // report.
    auto pages = [](UsageStatistics::Event::Kind kind) {
        int count = 0;
        for (const auto& event : UsageStatistics::shared().events())
            if (event.kind == kind && event.page == "挑战题目界面") ++count;
        return count;
    };
    // The statistics object is shared and may already hold events from earlier tests, so the
    // checks compare with these starting counts instead of fixed numbers.
    const int began = pages(UsageStatistics::Event::Kind::PageBegin);
    const int ended = pages(UsageStatistics::Event::Kind::PageEnd);
    open(choices(1));
    EXPECT_EQ(pages(UsageStatistics::Event::Kind::PageBegin), began + 1);
    EXPECT_EQ(pages(UsageStatistics::Event::Kind::PageEnd), ended);
    screen->backBtn(nullptr);
    harness.advance(1);
    EXPECT_EQ(pages(UsageStatistics::Event::Kind::PageEnd), ended + 1);
    EXPECT_NE(harness.topScreen(), screen);
    EXPECT_TRUE(methods().empty());
}

TEST_F(TopicViewControllerTest, AudioButtonsAreSwitchedByTheScreenAndStoppedByPaging) {
    // The audio is found through the embed tag in the raw question content. Q2 keeps the fixture's
    // empty raw content and therefore has no voice and neither button.
    const std::string raw = "<embed flashvars=\"file=u3/a7.flv&autostart=false\">";
    open(json::array({choice("Q1", "B", 4, raw), choice("Q2", "B")}),
         [](TopicViewController& s) { s.setIsStandardAnswerHidden(true); });
    auto first = page(0);
    ASSERT_TRUE(first->hasTopicVoice());
    EXPECT_FALSE(first->btnStartTopicVoice->isHidden());
    EXPECT_TRUE(first->btnPauseTopicVoice->isHidden());
    // The question container is the text and the button below it; the analysis follows.
    const double text = first->webTopicContent->frame().size.height;
    // The 24 points are the row of the audio button, placed directly under the text, so the
    // analysis has to start that much lower.
    EXPECT_EQ(first->viewTopicContent->frame().size.height, text + 24);
    EXPECT_EQ(first->btnStartTopicVoice->frame().origin.y, text);
    EXPECT_EQ(first->viewResolveContent->frame().origin.y, text + 24);

    ASSERT_TRUE(harness.tap(first->btnStartTopicVoice));
    EXPECT_FALSE(first->btnPauseTopicVoice->isHidden());
    EXPECT_TRUE(first->btnStartTopicVoice->isHidden());
    ASSERT_TRUE(harness.tap(first->btnPauseTopicVoice));
    EXPECT_TRUE(first->btnPauseTopicVoice->isHidden());

    // Left playing on purpose: paging away must put the start button back without a tap on pause.
    ASSERT_TRUE(harness.tap(first->btnStartTopicVoice));
    tapNext();
    EXPECT_TRUE(first->btnPauseTopicVoice->isHidden());
    EXPECT_FALSE(first->btnStartTopicVoice->isHidden());
    EXPECT_FALSE(page(1)->hasTopicVoice());
    EXPECT_TRUE(page(1)->btnStartTopicVoice->isHidden());
    EXPECT_TRUE(page(1)->btnPauseTopicVoice->isHidden());
}

TEST_F(TopicViewControllerTest, AVideoOutsideAVideoPageShowsNothing) {
    open(choices(1));
    // The page on show is a single choice, so the request to play is dropped and no player
    // controller is created.
    screen->playVideo("http://127.0.0.1/media/q.mp4");
    EXPECT_FALSE(screen->controller());
}

TEST_F(TopicViewControllerTest, TheKeyboardMovesTheBodyAndNextTakesItAway) {
    open(choices(2));
    Keyboard::show();
    // The keyboard lies along the long side of the turned screen; the body spans that side.
    EXPECT_EQ(Keyboard::shownFrame(), CGRectMake(0, 158, 480, 162));
    const double width = screen->view()->bounds().size.width;
    // Nothing being edited needs room: the body stays where it is.
    EXPECT_EQ(screen->scrollBody->frame(), CGRectMake(0, 0, width, 460));
    // While the keyboard is up, the body cannot be scrolled and carries one gesture recognizer.
    // Moving to the next question must undo both along with hiding the keyboard, as the checks
    // after it show.
    EXPECT_FALSE(screen->scrollBody->isScrollEnabled());
    EXPECT_EQ(screen->scrollBody->gestureRecognizers().size(), 1u);
    screen->showNext();
    harness.runUntilIdle();
    EXPECT_EQ(screen->scrollBody->frame(), CGRectMake(0, 0, width, 460));
    EXPECT_TRUE(screen->scrollBody->isScrollEnabled());
    EXPECT_TRUE(screen->scrollBody->gestureRecognizers().empty());
    EXPECT_FALSE(Keyboard::isShown());
}

}  // namespace
