#include "standin/PaperScoring.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* what;
    json question;
    std::string answer;
    bool right;
};

TEST(PaperScoringTest, EachKindIsJudgedByTheClientsRule) {
    const std::vector<Case> cases = {
        {"single: blanks of the standard answer dropped",
         {{"QTYPE", 1}, {"QANSWER", " A "}},
         "A",
         true},
        {"single: the answer is not trimmed", {{"QTYPE", "12"}, {"QANSWER", "A"}}, " A", false},
        {"single: a list is no standard answer", {{"QTYPE", 1}, {"QANSWER", {"A"}}}, "A", false},
        {"multiple: a list is joined with commas",
         {{"QTYPE", 2}, {"QANSWER", {"A", "C"}}},
         "A,C",
         true},
        {"multiple: a text without commas", {{"QTYPE", 2}, {"QANSWER", "AC"}}, "A,C", true},
        {"multiple: letters in any order", {{"QTYPE", 2}, {"QANSWER", "C,A"}}, "AC", true},
        {"multiple: one letter missing", {{"QTYPE", 2}, {"QANSWER", "ACE"}}, "A,C", false},
        {"multiple: one letter too many", {{"QTYPE", 2}, {"QANSWER", {"A"}}}, "A,B", false},
        {"multiple: nothing ticked", {{"QTYPE", 2}, {"QANSWER", ""}}, "", false},
        {"true/false: A is true", {{"QTYPE", 3}, {"QANSWER", "A"}}, "A", true},
        {"true/false: kind 11", {{"QTYPE", "11"}, {"QANSWER", "B"}}, "A", false},
        {"fill 4: a list of blanks joined",
         {{"QTYPE", 4}, {"QANSWER", {"春", "风"}}},
         "春风",
         true},
        {"fill 10: the first blank", {{"QTYPE", 10}, {"QANSWER", {"x", "y"}}}, "x", true},
        {"fill: the first curly apostrophe is typed",
         {{"QTYPE", 10}, {"QANSWER", "I\u2019m"}},
         "I'm",
         true},
        {"fill: an empty standard answer", {{"QTYPE", 4}, {"QANSWER", ""}}, "", false},
        {"subjective: the pupil's own judgement", {{"QTYPE", 7}}, "随便写写", true},
        {"video takes no answer", {{"QTYPE", 5}}, "A", false},
        {"unknown kind", {{"QTYPE", 13}, {"QANSWER", "A"}}, "A", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PaperScoring::isRight(c.question, c.answer), c.right) << c.what;
}

TEST(PaperScoringTest, UnansweredQuestionsAreWrongAndPagesWithoutAnswersDoNotCount) {
    // SCORE comes as text, number or null. Q2 is left unanswered and is wrong; Q3 has no standard
    // answer and is left unanswered too, yet is not listed as wrong.
    std::vector<json> paper = {
        {{"EQID", "Q1"}, {"QTYPE", 1}, {"QANSWER", "A"}, {"SCORE", "10"}},
        {{"EQID", "Q2"}, {"QTYPE", 3}, {"QANSWER", "B"}, {"SCORE", 5}},
        {{"EQID", "Q3"}, {"QTYPE", 6}, {"SCORE", 0}},
        {{"EQID", "Q4"}, {"QTYPE", 4}, {"QANSWER", {"x"}}, {"SCORE", nullptr}},
    };
    // The prefix "7_" is the paper's number and is taken off, so "7_Q1" matches the EQID "Q1".
    auto answers = PaperScoring::answers(R"([{"k":"7_Q1","v":"A"},{"k":"7_Q4","v":"x"}])", "7");
    ASSERT_TRUE(answers);
    auto outcome = PaperScoring::score(paper, *answers);
    // Q1 gives 10, Q2 nothing, and Q4 is right but has a null score: 10 in all.
    EXPECT_EQ(outcome.score, 10);
    EXPECT_EQ(outcome.wrong, std::vector<std::string>{"Q2"});
    EXPECT_EQ(outcome.points.at("Q4"), 0) << "a null score is worth nothing";
    // An object in place of a list, or a list whose entries are not objects, gives no answers at
    // all.
    EXPECT_FALSE(PaperScoring::answers(R"({"k":"7_Q1"})", "7"));
    EXPECT_FALSE(PaperScoring::answers("[1,2]", "7"));
}

}  // namespace
