#include <gtest/gtest.h>

#include <map>

#include "standin/PupilRegistry.h"
#include "standin/StandinState.h"
#include "standin/WireValue.h"
#include "tests/standin/SeededStandin.h"

namespace {

// The paper of every question kind, not yet taken by 小明同学.
constexpr const char* kPid = "8110101";
// Both go out with the accepted submissions and replays of the paper, and the error-record listing
// gives them back in its rows.
constexpr const char* kBmid = "81101";
constexpr const char* kPsid = "811011";

// scoreRecord and sectionRow send a new request at each call, so a value read before a submission
// has to be read again after it.
class ChallengeStateTest : public SeededStandin {
  protected:
    // The submission list of the answers, keyed "PID_EQID" as the test screen writes them.
    static std::string result(const std::map<std::string, std::string>& answers) {
        // Starting from an array makes an empty map dump as [] and not as null. Q1001 with B
        // becomes {"k":"8110101_Q1001","v":"B"}.
        json list = json::array();
        for (const auto& [eqid, answer] : answers)
            list.push_back({{"k", std::string(kPid) + "_" + eqid}, {"v", answer}});
        return list.dump();
    }
    // Eight answers that together earn 70 points with no error. The map is returned by value, so a
    // test can spoil entries of its own copy to get a known number of errors.
    static std::map<std::string, std::string> allRight() {
        return {{"Q1001", "B"},        {"Q1002", "A,C,E"}, {"Q1003", "A"}, {"Q1004", "春风"},
                {"Q1007", "要多思考"}, {"Q1010", "It's"},  {"Q1011", "B"}, {"Q1012", "D"}};
    }

    // Returns the SEQID as text; replays and error records name this attempt by it.
    std::string submitFirst(const std::map<std::string, std::string>& answers) {
        json saved = payload("TbstudyExtend.php", "save.sj.result.jds",
                             {{"token", kXiaoming},
                              {"bmid", kBmid},
                              {"psid", kPsid},
                              {"result", result(answers)},
                              {"pid", kPid},
                              {"type", "1"},
                              {"utime", "95"},
                              {"stime", "2026-12-18 20:00:00"},
                              {"src", "ios"}});
        return textOf(saved["SJResult"]["SEQID"]);
    }
    // The method answers with a list, whose first element is taken. ERRORCOUNT, SCORE and USETIME
    // are text in it while CHGERRORTIME and ALLCOUNT are numbers, and expected values must match
    // in type: "0" does not equal 0.
    json scoreRecord() {
        return payload("Challenge.php", "get.paper.score.bypid.aftertest",
                       {{"token", kXiaoming}, {"pid", kPid}})["CHGPaperScoreAfterTest"][0];
    }
    // Finds the row by PID, so its place among the sections of the book does not matter.
    json sectionRow() {
        json rows = payload("Challenge.php", "get.section.for.challenge.new",
                            {{"token", kXiaoming}, {"bookid", "811"}})["SECTIONS"];
        for (const auto& row : rows)
            if (row["PID"] == kPid) return row;
        // Indexing this null by a key gives null again, so a missing row fails the caller's
        // comparison.
        return nullptr;
    }
    // dump() would put quotation marks around a string, so a string gives its bare contents and a
    // number its digits. A SEQID of 12 and one of "12" then compare equal.
    static std::string textOf(const json& value) {
        return value.is_string() ? value.get<std::string>() : value.dump();
    }
};

TEST_F(ChallengeStateTest, APaperAllRightHasNoErrorsAndPassesTheSection) {
    // A SEQID of "0" marks a section without a submission, so this check has to come before
    // submitFirst.
    EXPECT_EQ(sectionRow()["SEQID"], "0");
    std::string seqid = submitFirst(allRight());
    json record = scoreRecord();
    EXPECT_EQ(record["ERRORCOUNT"], "0");
    EXPECT_EQ(record["SCORE"], "70");
    EXPECT_EQ(record["USETIME"], "95");
    EXPECT_EQ(record["CHGERRORTIME"], 0);
    EXPECT_EQ(record["PID"], kPid);
    // Three seeded scores are higher than 70, which makes the position 4; the count of 5 takes in
    // this pupil and one more ranked lower.
    EXPECT_EQ(record["POSITION"], "4") << "after the seeded 100, 90 and 75";
    EXPECT_EQ(record["ALLCOUNT"], 5);
    json row = sectionRow();
    EXPECT_EQ(textOf(row["SEQID"]), seqid);
    EXPECT_EQ(row["QERROR"], 0);
    json ranking = payload("Challenge.php", "get.paper.score.bypid",
                           {{"token", kXiaoming}, {"pid", kPid}})["CHGPaperScore"];
    // Rows count from zero, so index 3 is position 4. SCORE is a number in the ranking but text in
    // the pupil's own record.
    EXPECT_EQ(ranking[3]["NICKNAME"], "小明同学");
    EXPECT_EQ(ranking[3]["SCORE"], 70);
}

TEST_F(ChallengeStateTest, WrongAnswersAreFoughtAgainUntilNoneIsLeft) {
    auto answers = allRight();
    answers["Q1002"] = "A,C";  // one option missing
    // Without the apostrophe the text differs from It's and counts as wrong.
    answers["Q1010"] = "Its";
    answers.erase("Q1011");  // unanswered counts as wrong
    std::string seqid = submitFirst(answers);
    EXPECT_EQ(scoreRecord()["ERRORCOUNT"], "3");
    EXPECT_EQ(sectionRow()["QERROR"], 3);

    json again = payload("Challenge.php", "get.examquestion.info.ReCHG",
                         {{"token", kXiaoming}, {"pid", kPid}})["EQLIST"];
    ASSERT_EQ(again.size(), 3u);
    // The replay list holds just the three wrong questions, each with the pupil's first answer.
    // Q1011 was not sent and comes back as an empty text, not as null.
    const std::vector<std::pair<std::string, std::string>> wrong = {
        {"Q1002", "A,C"}, {"Q1010", "Its"}, {"Q1011", ""}};
    for (size_t i = 0; i < wrong.size(); ++i) {
        EXPECT_EQ(again[i]["EQID"], wrong[i].first);
        EXPECT_EQ(again[i]["UANSWER"], wrong[i].second);
        EXPECT_EQ(again[i]["USCORE"], 0);
    }

    json review =
        payload("StudyAnalysis.php", "get.subject.myErrorRecord.bybmidandpsid.changetype2and4",
                {{"token", kXiaoming},
                 {"bmid", kBmid},
                 {"psid", kPsid},
                 {"seqid", seqid},
                 {"pid", kPid}})["SubjectErrorRecord"];
    // This listing has 13 rows where the replay list has 3, so right answers such as the first
    // one, worth 10 points, are in it too. The size is asserted because row 0 is read next.
    ASSERT_EQ(review.size(), 13u);
    EXPECT_EQ(review[0]["UANSWER"], "B");
    EXPECT_EQ(review[0]["USCORE"], 10);
    EXPECT_EQ(review[0]["BMID"], kBmid);
    EXPECT_EQ(review[0]["PSID"], kPsid);

    // Fighting again: one still wrong, then none.
    const std::vector<std::pair<std::map<std::string, std::string>, std::string>> rounds = {
        {{{"Q1002", "A,C,E"}, {"Q1010", "It's"}, {"Q1011", "A"}}, "1"},
        {{{"Q1011", "B"}}, "0"},
    };
    long long round = 0;
    for (const auto& [replay, errors] : rounds) {
        // The replay carries the SEQID of the first submission and so updates that attempt. The
        // second round sends Q1011 alone and still reaches 0 errors: what round one corrected
        // stays right without being sent again.
        json saved = payload("TbstudyExtend.php", "sava.sj.test.replay",
                             {{"token", kXiaoming},
                              {"bmid", kBmid},
                              {"psid", kPsid},
                              {"result", result(replay)},
                              {"pid", kPid},
                              {"type", "1"},
                              {"utime", "30"},
                              {"seqid", seqid},
                              {"src", "ios"}});
        EXPECT_EQ(saved["result"], "ok");
        json record = payload(
            "Challenge.php", "get.paper.score.bypidandseqid.rechg",
            {{"token", kXiaoming}, {"pid", kPid}, {"seqid", seqid}})["CHGPaperScoreAfterTest"][0];
        EXPECT_EQ(record["ERRORCOUNT"], errors);
        // The increment comes before the comparison: 1 is expected after the first replay, 2 after
        // the second.
        EXPECT_EQ(record["CHGERRORTIME"], ++round);
        EXPECT_EQ(record["USETIME"], "30");
        // STARTSCORE stays at 45 through both rounds; the three wrong questions account for the
        // other 25 of the 70 points.
        EXPECT_EQ(record["STARTSCORE"], 45) << "the first submission's points";
        // QERROR is a number where ERRORCOUNT is text, hence the conversion.
        EXPECT_EQ(sectionRow()["QERROR"], std::stoi(errors));
    }
    // The corrected answers have earned their points, 45 + 25 = 70, so SCORE follows the replays
    // while STARTSCORE does not.
    EXPECT_EQ(scoreRecord()["SCORE"], "70");
}

TEST_F(ChallengeStateTest, BadSubmissionsAreRefused) {
    // Goes through call, because payload would itself record a failure for an answer without
    // "response".
    json answer = call("TbstudyExtend.php", "save.sj.result.jds",
                       {{"token", kXiaoming}, {"pid", kPid}, {"result", "not a list"}});
    EXPECT_TRUE(answer.contains("error"));
    // The refused submission leaves no trace: the section still reads as not taken.
    EXPECT_EQ(sectionRow()["SEQID"], "0");
}

TEST_F(ChallengeStateTest, JoiningAndANicknameChangeAreSeenByLaterRequests) {
    // Each call sends a new request, so the same lambda shows the state before and after joining.
    // The answer is the text "true" or "false", not a JSON boolean.
    auto attendance = [this] {
        return payload("Challenge.php", "check.is.attend", {{"token", kXiaoming}})["AttendResult"];
    };
    EXPECT_EQ(attendance(), "false");
    EXPECT_EQ(payload("Challenge.php", "attend.challenge.test",
                      {{"token", kXiaoming}, {"gradecode", "8"}})["result"],
              "ok");
    EXPECT_EQ(attendance(), "true");
    EXPECT_EQ(payload("Challenge.php", "get.num.challenge.user")["UserNum"], "1288");

    // The stored token of a study-number sign-in is "ok".
    ASSERT_EQ(payload("Challenge.php", "login.challenge.test",
                      {{"token", kXiaoming}, {"pwd", kXiaomingPassword}})["result"],
              "ok");
    // The token "ok" stands for the pupil who has just signed in by study number, so that sign-in
    // must come first. The profile read under kXiaoming shows whose nickname changed, with the
    // blanks around it kept.
    EXPECT_EQ(
        payload("Challenge.php", "set.userinfo.nickname",
                {{"token", "ok"}, {"nickname", " 明明 "}, {"mobile", "13900001111"}})["result"],
        "ok");
    json profile = payload("User.php", "user.profile", {{"token", kXiaoming}})["user"][0];
    EXPECT_EQ(profile["NICKNAME"], " 明明 ");
    EXPECT_EQ(profile["MOBILE"], "13900001111");
    json stars =
        payload("Challenge.php", "get.charts.stars", {{"token", kXiaoming}})["CHGStarLevel"];
    // dump() leaves UTF-8 text unescaped by default, so the nickname can be searched for as it is
    // written.
    EXPECT_NE(stars.dump().find("明明"), std::string::npos) << "a joined pupil stands in the chart";

    // The keys are bare question numbers without a paper prefix, and the checkpoint keeps them as
    // sent. Saved under "ok", it is found under the study number.
    ASSERT_EQ(payload("TbstudyExtend.php", "save.st.result",
                      {{"token", "ok"},
                       {"bmid", "81104"},
                       {"result", R"([{"k":"Q4001","v":"A"},{"k":"Q4002","v":"B"}])"},
                       {"type", "2"}})["result"],
              "ok");
    EXPECT_EQ(server.state().pupils().checkpoint(kXiaoming, "81104"),
              (std::map<std::string, std::string>{{"Q4001", "A"}, {"Q4002", "B"}}));
}

TEST_F(ChallengeStateTest, TheSignUpFormMakesAStudyNumberAccountThatSignsIn) {
    std::string number =
        payload("LoginReg.php", "default.stuno", {{"areacode", "430104"}})["StuNo"];
    json signUp = {{"token", number},         {"pwd", "qw12er34"}, {"areacode", "430104"},
                   {"gradecode", "5"},        {"classcode", "7"},  {"nickname", "小新"},
                   {"mobile", "13600000002"}, {"sex", "1"}};
    StandinClient::Fields fields;
    // The values convert implicitly from JSON to text, which throws for anything but a string, so
    // even the codes in signUp are written as strings.
    for (const auto& [name, value] : signUp.items()) fields[name] = value;
    EXPECT_EQ(payload("LoginReg.php", "student.reg", fields)["result"], "ok");
    // The second registration is refused inside an ordinary payload, with a message as its result,
    // so payload still finds "response".
    EXPECT_EQ(payload("LoginReg.php", "student.reg", fields)["result"], "该学号已注册");
    // The offered number is taken by now, so the same area code must yield another one.
    EXPECT_NE(payload("LoginReg.php", "default.stuno", {{"areacode", "430104"}})["StuNo"], number);

    EXPECT_EQ(payload("Challenge.php", "login.challenge.test",
                      {{"token", number}, {"pwd", "qw12er34"}})["result"],
              "ok");
    EXPECT_EQ(payload("User.php", "user.profile", {{"token", number}})["user"][0]["NICKNAME"],
              "小新");
}

}  // namespace

namespace {

TEST_F(ChallengeStateTest, RankingsListSeveralPupilsExceptForTheUnrankedBook) {
    struct Case {
        const char* method;
        Fields fields;
        const char* list;
        size_t rows;
    };
    // The two entries with numbers beginning with 813 belong to the unranked book: their lists
    // must be there but empty.
    const Case cases[] = {
        {"get.total.score.bybookid", {{"bookid", "811"}}, "CHGTotalScore", 4},
        {"get.paper.score.bypid", {{"pid", "8110201"}}, "CHGPaperScore", 5},
        {"get.charts.stars", {}, "CHGStarLevel", 5},
        {"get.total.score.bybookid", {{"bookid", "813"}}, "CHGTotalScore", 0},
        {"get.paper.score.bypid", {{"pid", "8130101"}}, "CHGPaperScore", 0},
    };
    for (const Case& c : cases) {
        // The cases are const, so the token is added to a copy.
        Fields fields = c.fields;
        fields["token"] = kXiaoming;
        json rows = payload("Challenge.php", c.method, fields)[c.list];
        // A null also has size 0, so without this check a missing list would pass for the empty
        // ones.
        ASSERT_TRUE(rows.is_array()) << c.method;
        EXPECT_EQ(rows.size(), c.rows) << c.method << " " << rows.dump();
    }
}

}  // namespace

namespace {

// Adds nothing to the fixture; it gives the sign-in test a suite name of its own.
class SignInMethodsTest : public SeededStandin {};

TEST_F(SignInMethodsTest, EachPupilSignsInBothWaysAndAWrongPasswordIsRefused) {
    struct Pupil {
        const char* account;
        const char* studyNo;
        const char* password;
        const char* jxtcode;
    };
    // In both rows the expected JXTCODE is "zy" followed by the study number.
    for (const Pupil& p : {Pupil{"qwxm2014", "430102140017", "xm2014ab", "zy430102140017"},
                           Pupil{"qwhh2015", "430103150023", "hh2015cd", "zy430103150023"}}) {
        SCOPED_TRACE(p.account);
        json platform = payload("Challenge.php", "login.challenge.sso",
                                {{"uid", p.account}, {"pwd", p.password}});
        EXPECT_EQ(WireValue::text(platform["STUDYNO"]), p.studyNo);
        EXPECT_EQ(platform["JXTCODE"], p.jxtcode);
        // A missing TOKEN falls back to an empty text and so fails this check.
        EXPECT_FALSE(platform.value("TOKEN", "").empty());

        json study = payload("Challenge.php", "login.challenge.test",
                             {{"token", p.studyNo}, {"pwd", p.password}});
        EXPECT_EQ(study["result"], "ok");
        EXPECT_EQ(study["JXTCODE"], p.jxtcode);
        EXPECT_NE(study["TOKEN"], platform["TOKEN"]) << "a new sign-in, a new token";

        EXPECT_TRUE(
            call("Challenge.php", "login.challenge.sso", {{"uid", p.account}, {"pwd", "wrong"}})
                .contains("error"));
        // The two methods refuse differently: the platform sign-in gives an error answer, while
        // the study-number sign-in gives a payload whose result is not "ok". That is why one goes
        // through call and the other through payload.
        json refused = payload("Challenge.php", "login.challenge.test",
                               {{"token", p.studyNo}, {"pwd", "wrong"}});
        EXPECT_NE(refused["result"], "ok");
        EXPECT_TRUE(refused["TOKEN"].is_null());
        // Each form belongs to its own method.
        EXPECT_TRUE(
            call("Challenge.php", "login.challenge.sso", {{"uid", p.studyNo}, {"pwd", p.password}})
                .contains("error"));
    }
}

}  // namespace
