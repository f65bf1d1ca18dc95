#include "standin/ChallengeOperations.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <tuple>

#include "tests/standin/SeededStandin.h"

namespace {

class ChallengeOperationsTest : public SeededStandin {};

// One request and the single member of its answer to look at. To check several members of the same
// answer, repeat the request with another pointer.
struct Case {
    std::string script;
    std::string method;
    StandinClient::Fields fields;
    std::string member;            // a JSON pointer into the payload
    // An expected json null is not the same as nothing: nullptr demands a member that is present
    // and null, as for the MOBILE of the second pupil, while std::nullopt accepts any value except
    // null.
    std::optional<json> expected;  // nothing: present and not null
};

// Every operation answers with the members its screen reads, numbers and texts as seeded.
TEST_F(ChallengeOperationsTest, EveryOperationAnswersWithTheMembersItsScreenReads) {
    const std::string x = kXiaoming, h = kHuahua;
    const std::vector<Case> cases = {
        {"Challenge.php", "get.user.star.level", {{"token", x}}, "/StarLevel", 3},
        {"Challenge.php", "get.user.star.level", {{"token", h}}, "/StarLevel", "4"},
        {"Challenge.php", "get.num.challenge.user", {}, "/UserNum", "1287"},
        {"User.php", "user.profile", {{"token", x}}, "/user/0/GRADEID", "8"},
        {"User.php", "user.profile", {{"token", x}}, "/user/0/MOBILE", "13812345678"},
        {"User.php", "user.profile", {{"token", h}}, "/user/0/GRADEID", 9},
        {"User.php", "user.profile", {{"token", h}}, "/user/0/MOBILE", nullptr},
        {"System.php", "currentterm.query", {{"token", x}}, "/term", 1},
        {"Challenge.php",
         "challenge.book",
         {{"token", x}, {"type", "1"}, {"version", "1"}, {"grade", "8"}, {"term", "1"}},
         "/BOOKS/3/BKID",
         "814"},
        {"Challenge.php",
         "challenge.book",
         {{"token", x}, {"type", "1"}, {"version", "1"}, {"grade", "3"}, {"term", "2"}},
         "/BOOKS/0/BKID",
         321},
        {"Challenge.php",
         "get.section.for.challenge.new",
         {{"token", x}, {"bookid", "811"}},
         "/SECTIONS/0/TYPECODE",
         1},
        {"Challenge.php",
         "get.section.for.challenge.new",
         {{"token", x}, {"bookid", "811"}},
         "/SECTIONS/1/SEQID",
         "0"},
        {"Challenge.php",
         "get.section.for.challenge.new",
         {{"token", x}, {"bookid", "811"}},
         "/SECTIONS/2/SEQID",
         9001},
        {"Challenge.php",
         "get.section.for.challenge.new",
         {{"token", x}, {"bookid", "811"}},
         "/SECTIONS/4/QERROR",
         2},
        {"Challenge.php",
         "get.section.for.challenge.new",
         {{"token", h}, {"bookid", "911"}},
         "/SECTIONS/2/PID",
         "9110201"},
        {"Challenge.php", "get.charts.stars", {{"token", x}}, "/CHGStarLevel/0/NLEVEL", "5"},
        {"Challenge.php",
         "get.paper.score.bypid",
         {{"token", x}, {"pid", "8110201"}},
         "/CHGPaperScore/1/NICKNAME",
         "小明同学"},
        {"Challenge.php",
         "get.total.score.bybookid",
         {{"token", x}, {"bookid", "811"}},
         "/CHGTotalScore/3/TOTALSCORE",
         160},
        {"Challenge.php",
         "get.examquestion.info",
         {{"pid", "8110101"}},
         "/EQLIST/0/QANSWER",
         " B "},
        {"Challenge.php", "get.examquestion.info", {{"pid", "8110101"}}, "/EQLIST/12/QTYPE", 13},
        {"Challenge.php",
         "get.paper.score.bypid.aftertest",
         {{"token", x}, {"pid", "8110301"}},
         "/CHGPaperScoreAfterTest/0/ERRORCOUNT",
         "2"},
        {"Challenge.php",
         "get.paper.score.bypidandseqid.rechg",
         {{"token", x}, {"pid", "8110301"}, {"seqid", "9002"}},
         "/CHGPaperScoreAfterTest/0/CHGERRORTIME",
         0},
        {"Challenge.php",
         "attend.challenge.test",
         {{"token", h}, {"gradecode", "9"}},
         "/result",
         "ok"},
        {"Challenge.php", "check.is.attend", {{"token", x}}, "/AttendResult", "false"},
        {"TbstudyExtend.php",
         "save.sj.result.jds",
         {{"token", h},
          {"bmid", "91102"},
          {"psid", "911021"},
          {"pid", "9110201"},
          {"result", R"([{"k":"9110201_Q2001","v":"C"}])"},
          {"type", "1"},
          {"utime", "40"},
          {"stime", "2026-12-18 19:00:00"},
          {"src", "ios"}},
         "/SJResult/SEQID",
         10001},
        {"TbstudyExtend.php",
         "sava.sj.test.replay",
         {{"token", h},
          {"bmid", "91102"},
          {"psid", "911021"},
          {"pid", "9110201"},
          {"result", "[]"},
          {"type", "1"},
          {"utime", "9"},
          {"seqid", "9003"},
          {"src", "ios"}},
         "/result",
         "ok"},
        {"Challenge.php",
         "get.examquestion.info.ReCHG",
         {{"token", x}, {"pid", "8110301"}},
         "/EQLIST/0/UANSWER",
         "aple"},
        {"StudyAnalysis.php",
         "get.subject.myErrorRecord.bybmidandpsid.changetype2and4",
         {{"token", x},
          {"bmid", "81102"},
          {"psid", "811021"},
          {"seqid", "9001"},
          {"pid", "8110201"}},
         "/SubjectErrorRecord/0/PSID",
         811021},
        {"Challenge.php",
         "login.challenge.sso",
         {{"uid", "qwxm2014"}, {"pwd", "xm2014ab"}},
         "/STUDYNO",
         430102140017LL},
        {"Challenge.php",
         "login.challenge.test",
         {{"token", x}, {"pwd", "xm2014ab"}},
         "/TOKENTIME",
         600},
        {"System.php", "area.query", {{"parent", "0"}}, "/AREAS/1/AREACODE", 42},
        {"System.php", "area.query", {{"parent", "4301"}}, "/AREAS/0/AREANAME", "芙蓉区"},
        {"LoginReg.php", "default.stuno", {{"areacode", "430104"}}, "/StuNo", "430104000357"},
        {"LoginReg.php",
         "student.reg",
         {{"token", h},
          {"pwd", "ab12cd"},
          {"areacode", "430103"},
          {"gradecode", "9"},
          {"classcode", "2"},
          {"nickname", "重名"},
          {"mobile", "13900000000"},
          {"sex", "1"}},
         "/result",
         "该学号已注册"},
        {"TbstudyExtend.php",
         "save.st.result",
         {{"token", x}, {"bmid", "81104"}, {"result", R"([{"k":"Q4001","v":"A"}])"}, {"type", "2"}},
         "/result",
         "ok"},
        {"Tbstudy.php",
         "vod.url",
         {{"token", x}, {"vodid", "Q1005"}, {"type", "remote"}},
         "/url",
         std::nullopt},
        {"Tbstudy.php", "vod.url.simple", {{"token", x}, {"vodid", "Q1001"}}, "/url", nullptr},
        {"LoginReg.php", "jxtuser.check", {{"jxtcode", "zy430102140017"}}, "/STUDYNO", x},
        {"Challenge.php",
         "set.userinfo.nickname",
         {{"token", h}, {"nickname", "花花"}, {"mobile", "13700000001"}},
         "/result",
         "ok"},
        {"Challenge.php",
         "set.user.questions",
         {{"token", x}, {"c", "希望多出些英语题"}},
         "/result",
         "ok"},
    };
    std::set<std::string> methods;
    for (const auto& c : cases) {
        // Names the method and member in any failure below, including one raised inside payload.
        SCOPED_TRACE(c.method + " " + c.member);
        // Counts distinct methods: the five rows for get.section.for.challenge.new add one entry
        // to the set.
        methods.insert(c.method);
        json answer = payload(c.script, c.method, c.fields);
        json::json_pointer pointer(c.member);
        // Must come before the member is read. On a json that is not const, operator[] with a
        // pointer creates a missing member as null, so a row expecting nullptr would pass even
        // though the answer lacked it.
        ASSERT_TRUE(answer.contains(pointer)) << answer.dump();
        // Tests whether an expectation was given, not its value; an optional holding json null is
        // still true here.
        if (c.expected)
            EXPECT_EQ(answer[pointer], *c.expected);
        else
            EXPECT_FALSE(answer[pointer].is_null());
    }
    // Fails when a method loses its last row. Adding a method to the table means raising this
    // number.
    EXPECT_EQ(methods.size(), 29u) << "every method of the challenge service";
}

TEST_F(ChallengeOperationsTest, UnknownPupilsAndPapersGetAnErrorAnswer) {
    const std::string unknown = ChallengeOperations::kUnknownUser;
    // The request for check.is.attend has no token field at all and must get the same answer as an
    // unknown token.
    const std::vector<std::tuple<std::string, StandinClient::Fields, std::string>> cases = {
        {"get.user.star.level", {{"token", "999"}}, unknown},
        {"check.is.attend", {}, unknown},
        // Nobody has signed in by study number yet, so "ok" names no pupil.
        {"set.user.questions", {{"token", "ok"}, {"c", "x"}}, unknown},
        {"get.examquestion.info", {{"pid", "404"}}, "试卷不存在"},
        {"login.challenge.sso", {{"uid", "qwxm2014"}, {"pwd", "wrong"}}, "账号或密码错误"},
    };
    // Compares the entire answer, so an error must come alone, with no other member beside it.
    for (const auto& [method, fields, message] : cases)
        EXPECT_EQ(call("Challenge.php", method, fields), json({{"error", message}})) << method;
    // This sign-in reports a wrong password in its result member instead of error, so it cannot
    // join the table above. The default "" makes a missing result fail the comparison rather than
    // throw.
    EXPECT_EQ(payload("Challenge.php", "login.challenge.test", {{"token", kXiaoming}, {"pwd", "x"}})
                  .value("result", ""),
              "账号或密码错误");
}

TEST_F(ChallengeOperationsTest, BooksFollowTheGradeInSubjectOrder) {
    // The order counts: a grade gets the first few of these subjects, so the list serves as the
    // expected answer for grades 1 to 9.
    const std::vector<std::string> subjects = {"语文", "数学", "英语", "物理", "化学"};
    for (int grade = 1; grade <= 9; ++grade) {
        json books = payload("Challenge.php", "challenge.book",
                             {{"token", kXiaoming},
                              {"type", "1"},
                              {"version", "1"},
                              {"grade", std::to_string(grade)},
                              {"term", "2"}})["BOOKS"];
        // Grades 1 to 7 have three books, grade 8 adds physics as the fourth and grade 9 chemistry
        // as the fifth.
        size_t expected = grade <= 7 ? 3 : grade == 8 ? 4 : 5;
        // Stops before the loop below could index past the five subjects if the answer held more
        // books than expected.
        ASSERT_EQ(books.size(), expected) << "grade " << grade;
        for (size_t i = 0; i < books.size(); ++i) EXPECT_EQ(books[i]["SUBJECTNAME"], subjects[i]);
    }
}

// The expected links are built from the base address of the running server, so the test does not
// depend on a fixed host or port.
TEST_F(ChallengeOperationsTest, AnswersPointAtTheStandinsOwnAddresses) {
    json paper = payload("Challenge.php", "get.examquestion.info", {{"pid", "8110101"}});
    // The fifth question of this paper carries the preview picture.
    EXPECT_EQ(paper["EQLIST"][4]["PREVIEW"], server.baseUrl() + "/media/preview-q1005.png");
    // The video id is sent as Q1005, but the file name in the link is in lower case. The same
    // method answers null for Q1001 in the large table, so the id used here must be one that has a
    // video.
    json video =
        payload("Tbstudy.php", "vod.url.simple", {{"token", kXiaoming}, {"vodid", "Q1005"}});
    EXPECT_EQ(video["url"], server.baseUrl() + "/media/video/q1005.mp4");
}

}  // namespace
