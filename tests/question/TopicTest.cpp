/*
 * Checks how a question record from the service becomes a Topic, how the Topic words its correct
 * answer and judges a given one, and how Answer and Section handle their JSON. Cases mostly sit in
 * tables of record, input and expected value, and load() builds a fresh Topic for each, so no case
 * depends on another. The kind in QTYPE decides which of the judging methods can say yes at all.
 * The tables therefore also hold kinds and answer forms that a method must turn down.
 */
#include "question/Topic.h"

#include <gtest/gtest.h>

#include "question/Answer.h"
#include "question/Section.h"

namespace {

Topic load(const json& record) {
    Topic topic;
    topic.loadWithDictionary(record);
    return topic;
}

// Numbers and numeric strings count alike. A field that is missing or null falls back to 0 or
// false, and a record that is no object at all leaves the defaults in place.
TEST(TopicTest, LoadReadsKindsAndFlagsWhateverFormTheyArriveIn) {
    struct Case {
        json record;
        int qtype;
        bool isdown;
    };
    const Case cases[] = {
        {{{"QTYPE", "2"}, {"ISDOWN", "1"}}, 2, true},
        {{{"QTYPE", 12}, {"ISDOWN", "0"}}, 12, false},
        {{{"ISDOWN", 1}}, 0, false},
        {{{"QTYPE", 13}, {"ISDOWN", nullptr}}, 13, false},
        {{{"QTYPE", nullptr}}, 0, false},
        {json::array({1, 2}), 0, false},
    };
    for (const auto& c : cases) {
        Topic topic = load(c.record);
        EXPECT_EQ(topic.QTYPE(), c.qtype) << c.record;
        EXPECT_EQ(topic.isdown(), c.isdown) << c.record;
    }
}

// The texts on show come from the fields ending in _TV; the plain QCONTENT field serves the audio
// name instead. SCORE stays text here and turns into a number in Answer.
TEST(TopicTest, LoadTakesTextsAndTheNumberFormsOfNumbers) {
    Topic topic = load({{"EQID", 345},
                        {"SCORE", "5"},
                        {"QCONTENT_TV", "<p>题</p>"},
                        {"ANALYTIC_TV", "析"},
                        {"VIDEO", "v.mp4"},
                        {"PREVIEW", "http://x/p.png"},
                        {"ISREMOTE", "1"},
                        {"OPTIONSNUM", "4"}});
    EXPECT_EQ(topic.EQID(), "345");
    EXPECT_EQ(topic.SCORE(), "5");
    EXPECT_EQ(topic.QCONTENT(), "<p>题</p>");
    EXPECT_EQ(topic.ANALYTIC(), "析");
    EXPECT_EQ(topic.VIDEO(), "v.mp4");
    EXPECT_EQ(topic.PREVIEW(), "http://x/p.png");
    EXPECT_TRUE(topic.isremote());
    EXPECT_EQ(topic.OPTIONSNUM(), 4);
}

// Counts are clamped to 0 through 10 after reading, in either form: 14 becomes 10, and the string
// "-3" becomes 0.
TEST(TopicTest, OptionCountStaysWithinTheTenLetters) {
    EXPECT_EQ(load({{"OPTIONSNUM", 14}}).OPTIONSNUM(), 10);
    EXPECT_EQ(load({{"OPTIONSNUM", "-3"}}).OPTIONSNUM(), 0);
}

// Kind 4 glues its list together without a separator and has no correct answer to show, while kind
// 10 keeps the list. The second argument of isCorrectForFill picks the blank: "y" is right for
// blank 1 and so wrong for blank 0, and index 2 lies past the end of a list of two and gives
// false.
TEST(TopicTest, FillInAnswerListIsJoinedOnlyForKindFour) {
    Topic four = load({{"QTYPE", 4}, {"QANSWER", {"b", "c"}}});
    EXPECT_EQ(four.QANSWER(), "bc");
    EXPECT_EQ(four.correctAnswer(), "");
    Topic ten = load({{"QTYPE", 10}, {"QANSWER", {"x", "y"}}});
    EXPECT_EQ(ten.QANSWER(), json({"x", "y"}));
    EXPECT_EQ(ten.correctAnswer(), "x,y");
    EXPECT_TRUE(ten.isCorrectForFill("x", 0));
    EXPECT_FALSE(ten.isCorrectForFill("y", 0));
    EXPECT_FALSE(ten.isCorrectForFill("x", 2));
}

// The name runs from just after the flashvars="file= marker to the end of the next .flv. Both must
// be there, and the search for .flv starts behind the marker: an earlier a.flv is passed over, and
// when nothing follows the marker the name is empty.
TEST(TopicTest, AudioNameIsCutFromTheRawContent) {
    struct Case {
        const char* raw;
        const char* audio;
    };
    const Case cases[] = {
        {R"(<embed flashvars="file=u3/a7.flv&auto=1">)", "u3/a7.flv"},
        {R"(<embed flashvars="file=u3/a7.mp3">)", ""},
        {R"(no marker a.flv)", ""},
        {R"(a.flv then flashvars="file=b/c.flv&x)", "b/c.flv"},
        {R"(a.flv then flashvars="file=nothing)", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(load({{"QCONTENT", c.raw}}).TOPICAUDIO(), c.audio) << c.raw;
}

// The form of the answer matters as much as the kind. Kind 2 takes a list or plain text, kind 10
// needs a list, and kind 12 gives nothing for one. True/false kinds turn A and B into words and
// leave any other letter empty.
TEST(TopicTest, CorrectAnswerPerKind) {
    struct Case {
        int qtype;
        json answer;
        const char* text;
    };
    const Case cases[] = {
        {1, "A", "A"},
        {12, json::array({"A"}), ""},
        {2, json::array({"A", "C"}), "A,C"},
        {2, "AC", "AC"},
        {3, "A", "正确"},
        {11, "B", "错误"},
        {3, "C", ""},
        {10, json::array({"a", "b"}), "a,b"},
        {10, "ab", ""},
        {5, "A", ""},
        {7, "A", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(load({{"QTYPE", c.qtype}, {"QANSWER", c.answer}}).correctAnswer(), c.text)
            << c.qtype << " " << c.answer;
}

// Blanks around the standard answer are trimmed but those in the given answer are not, so " A "
// accepts "A" and refuses " A ". Letter case counts. Multiple choice compares joined text, so a
// standard "AC" does not match "A,C", and a list holding a number matches nothing here. True/false
// kinds are refused, as isCorrectForBool judges them.
TEST(TopicTest, ChoiceTest) {
    struct Case {
        int qtype;
        json standard;
        const char* answer;
        bool correct;
    };
    const Case cases[] = {
        {1, " A ", "A", true},
        {1, " A ", " A ", false},
        {12, "B", "b", false},
        {1, json::array({"A"}), "A", false},
        {2, "A,C", "A,C", true},
        {2, json::array({"A", "C"}), "A,C", true},
        {2, "AC", "A,C", false},
        {2, "AC", "AC", true},
        {2, json::array({"A", 3}), "A,3", false},
        {3, "A", "A", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(load({{"QTYPE", c.qtype}, {"QANSWER", c.standard}}).isCorrect(c.answer),
                  c.correct)
            << c.qtype << " " << c.standard << " " << c.answer;
}

// Choosing true stands for A and choosing false for B. A single-choice question is refused even
// when its answer is A.
TEST(TopicTest, TrueFalseTest) {
    struct Case {
        int qtype;
        json standard;
        bool chooseTrue;
        bool correct;
    };
    const Case cases[] = {
        {3, "A", true, true},   {3, "A", false, false}, {11, "B", false, true},
        {11, "B", true, false}, {3, "C", true, false},  {1, "A", true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            load({{"QTYPE", c.qtype}, {"QANSWER", c.standard}}).isCorrectForBool(c.chooseTrue),
            c.correct)
            << c.qtype << " " << c.standard << " " << c.chooseTrue;
}

TEST(TopicTest, FillInTestStraightensOnlyTheFirstRightQuote) {
    struct Case {
        json standard;
        const char* answer;
        bool correct;
    };
    const Case cases[] = {
        {"I\u2019m", "I'm", true},
        {"I\u2019m", "I\u2019m", false},
        {"I\u2019m you\u2019re", "I'm you\u2019re", true},
        {"I\u2019m you\u2019re", "I'm you're", false},
        {"", "", false},
        {json::array(), "", false},
        {nullptr, "", false},
        {json::array({1}), "1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(load({{"QTYPE", 10}, {"QANSWER", c.standard}}).isCorrectForFill(c.answer, 0),
                  c.correct)
            << c.standard << " " << c.answer;
    // The texts are equal here, so it is the kind alone that makes this false.
    EXPECT_FALSE(load({{"QTYPE", 1}, {"QANSWER", "a"}}).isCorrectForFill("a", 0));
}

TEST(TopicTest, SampleListHoldsKindsOneToSeven) {
    auto list = Topic::allocTopicList();
    ASSERT_EQ(list.size(), 7u);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(list[i]->QTYPE(), i + 1);
    // The sample answer is plain text that includes the braces and quotes, not a list.
    EXPECT_EQ(list[0]->QANSWER(), "{\"A\"}");
    EXPECT_EQ(list[4]->VIDEO(), "wanqiu.mp4");
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(list[5]->QCONTENT().rfind("【文本题】", 0), 0u);
}

// Without an argument the key is the bare question id; with a paper id it becomes "12_345". These
// are the two key forms that the finish tests find in submissions.
TEST(AnswerTest, RecordsTheQuestionAndSubmitsInBothForms) {
    auto answer = Answer::init({{"EQID", 345}, {"SCORE", "5"}}, 2, "A,C", 1);
    EXPECT_EQ(answer->eqid(), "345");
    EXPECT_EQ(answer->score(), 5);
    EXPECT_EQ(answer->topicIndex(), 2);
    EXPECT_EQ(answer->isCorrect(), 1);
    EXPECT_EQ(answer->toDict(), json({{"k", "345"}, {"v", "A,C"}}));
    EXPECT_EQ(answer->toDict("12"), json({{"k", "12_345"}, {"v", "A,C"}}));
}

TEST(AnswerTest, ScoreIsZeroWhenMissingNullOrNotANumber) {
    for (const json& record : {json{{"SCORE", nullptr}}, json::object(), json{{"SCORE", "分"}}})
        EXPECT_EQ(Answer::init(record, 0, "", 0)->score(), 0) << record;
    // Both keys are present even for an empty record, with empty text as their value.
    EXPECT_EQ(Answer::init(json::object(), 0, "", 0)->toDict(), json({{"k", ""}, {"v", ""}}));
}

// Absent text, empty text, an object and broken JSON all give no value, so a caller can tell them
// from a list.
TEST(SectionTest, GotksGivesOnlyLists) {
    EXPECT_EQ(Section::gotks(std::string(R"([{"BMID":"1"}])"))->size(), 1u);
    for (const auto& text : std::vector<std::optional<std::string>>{
             std::nullopt, std::string(), std::string("{}"), std::string("[")})
        EXPECT_EQ(Section::gotks(text), std::nullopt);
}

}  // namespace
