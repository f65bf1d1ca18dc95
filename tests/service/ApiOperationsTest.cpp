#include <gtest/gtest.h>

#include <functional>

#include "platform/net/DeviceIdentifiers.h"
#include "service/Api.h"
#include "tests/support/ApiRecorder.h"
#include "tests/support/StandinFixture.h"

namespace {

// Where the pupil's identity comes from: an argument of the call, the token in storage, or
// nowhere. The sign-in test picks its rows by StoredToken, so a new row that reads the stored
// token must carry that value to be covered there.
enum class Who { Explicit, StoredToken, None };

struct Operation {
    const char* name;
    std::function<void(Api&)> call;
    const char* script;
    const char* method;
    // Must list whatever the operation sends beyond the shared fields, because the comparison is
    // exact. Use json::object() for an operation without fields of its own: a default json is
    // null, which does not equal an empty object.
    json fields;  // own fields on the wire
    Who who;
    // True when the operation tells its listener that the network is missing; false when it gives
    // up silently.
    bool reportsOffline;
};

// Differs from the "u1" that the Explicit rows pass, so an operation that took its token from the
// wrong source would fail the field comparison.
const char* const kToken = "S100";

// Builds the table anew for each caller. A row must lead to exactly one request when online with a
// token, since the first test matches log entries to rows by position.
std::vector<Operation> operations() {
    // Passwords are expected as "***", although the calls pass "pw". The two userLogin rows take
    // different routes: the account of 11 characters (33 bytes in UTF-8) goes out as uid to
    // login.challenge.sso, the one of 12 digits as token to login.challenge.test. The second
    // argument of areaQuery, "2", does not appear among its fields.
    return {
        {"getUserStarLevel",
         [](Api& a) { a.getUserStarLevel("u1"); },
         "Challenge.php",
         "get.user.star.level",
         {{"token", "u1"}},
         Who::Explicit,
         true},
        {"getNumOfChallengeUsers", [](Api& a) { a.getNumOfChallengeUsers(); }, "Challenge.php",
         "get.num.challenge.user", json::object(), Who::None, true},
        {"qw_userProfile",
         [](Api& a) { a.qw_userProfile("u1"); },
         "User.php",
         "user.profile",
         {{"token", "u1"}},
         Who::Explicit,
         false},
        {"qw_userTerm",
         [](Api& a) { a.qw_userTerm("u1"); },
         "System.php",
         "currentterm.query",
         {{"token", "u1"}},
         Who::Explicit,
         false},
        {"qw_studyBook",
         [](Api& a) { a.qw_studyBook(1, 1, 3, 2, "u1"); },
         "Challenge.php",
         "challenge.book",
         {{"token", "u1"}, {"version", "1"}, {"grade", "3"}, {"term", "2"}, {"type", "1"}},
         Who::Explicit,
         false},
        {"qw_studySection",
         [](Api& a) { a.qw_studySection("B7", "u1"); },
         "Challenge.php",
         "get.section.for.challenge.new",
         {{"token", "u1"}, {"bookid", "B7"}},
         Who::Explicit,
         false},
        {"qw_getStarChart",
         [](Api& a) { a.qw_getStarChart("u1"); },
         "Challenge.php",
         "get.charts.stars",
         {{"token", "u1"}},
         Who::Explicit,
         false},
        {"qw_getPaperScoreByPid",
         [](Api& a) { a.qw_getPaperScoreByPid("u1", "P9"); },
         "Challenge.php",
         "get.paper.score.bypid",
         {{"token", "u1"}, {"pid", "P9"}},
         Who::Explicit,
         false},
        {"qw_getTotalScoreByBookId",
         [](Api& a) { a.qw_getTotalScoreByBookId("u1", "B7"); },
         "Challenge.php",
         "get.total.score.bybookid",
         {{"token", "u1"}, {"bookid", "B7"}},
         Who::Explicit,
         false},
        {"qw_getExamQuestionInfo",
         [](Api& a) { a.qw_getExamQuestionInfo("P9"); },
         "Challenge.php",
         "get.examquestion.info",
         {{"pid", "P9"}},
         Who::None,
         false},
        {"qw_getPaperScoreByPidAfterTest",
         [](Api& a) { a.qw_getPaperScoreByPidAfterTest("P9", "u1"); },
         "Challenge.php",
         "get.paper.score.bypid.aftertest",
         {{"token", "u1"}, {"pid", "P9"}},
         Who::Explicit,
         false},
        {"qw_getPaperScoreByPidAfterTest seqid",
         [](Api& a) { a.qw_getPaperScoreByPidAfterTest("P9", "Q4", "u1"); },
         "Challenge.php",
         "get.paper.score.bypidandseqid.rechg",
         {{"token", "u1"}, {"pid", "P9"}, {"seqid", "Q4"}},
         Who::Explicit,
         false},
        {"qw_attendChallenge",
         [](Api& a) { a.qw_attendChallenge("5", "u1"); },
         "Challenge.php",
         "attend.challenge.test",
         {{"token", "u1"}, {"gradecode", "5"}},
         Who::Explicit,
         false},
        {"qw_checkIsAttendChallenge",
         [](Api& a) { a.qw_checkIsAttendChallenge("u1"); },
         "Challenge.php",
         "check.is.attend",
         {{"token", "u1"}},
         Who::Explicit,
         false},
        {"qw_studySaveSjResult",
         [](Api& a) {
             // The arguments arrive in this order as bmid, psid, result, pid, type, utime, stime
             // and token. No argument carries src; the operation adds "ios" itself.
             a.qw_studySaveSjResult("M1", "S2", "[]", "P9", "1", "65", "2014-05-13", "u1");
         },
         "TbstudyExtend.php",
         "save.sj.result.jds",
         {{"token", "u1"},
          {"bmid", "M1"},
          {"psid", "S2"},
          {"result", "[]"},
          {"pid", "P9"},
          {"type", "1"},
          {"utime", "65"},
          {"stime", "2014-05-13"},
          {"src", "ios"}},
         Who::Explicit,
         false},
        {"qw_studySaveCTZZSjResult",
         [](Api& a) { a.qw_studySaveCTZZSjResult("M1", "S2", "[]", "P9", "1", "65", "Q4", "u1"); },
         "TbstudyExtend.php",
         "sava.sj.test.replay",
         {{"token", "u1"},
          {"bmid", "M1"},
          {"psid", "S2"},
          {"result", "[]"},
          {"pid", "P9"},
          {"type", "1"},
          {"utime", "65"},
          {"seqid", "Q4"},
          {"src", "ios"}},
         Who::Explicit,
         false},
        {"qw_getReplayExamQuestionInfo",
         [](Api& a) { a.qw_getReplayExamQuestionInfo("P9", "u1"); },
         "Challenge.php",
         "get.examquestion.info.ReCHG",
         {{"token", "u1"}, {"pid", "P9"}},
         Who::Explicit,
         false},
        {"qw_studyAnalysis",
         [](Api& a) { a.qw_studyAnalysis("M1", "S2", "u1", "Q4", "P9"); },
         "StudyAnalysis.php",
         "get.subject.myErrorRecord.bybmidandpsid.changetype2and4",
         {{"token", "u1"}, {"bmid", "M1"}, {"psid", "S2"}, {"seqid", "Q4"}, {"pid", "P9"}},
         Who::Explicit,
         false},
        {"userLogin 11",
         [](Api& a) { a.userLogin("青梧竞答赛账号一二三四", "pw"); },
         "Challenge.php",
         "login.challenge.sso",
         {{"uid", "青梧竞答赛账号一二三四"}, {"pwd", "***"}},
         Who::Explicit,
         true},
        {"userLogin 12",
         [](Api& a) { a.userLogin("123456789012", "pw"); },
         "Challenge.php",
         "login.challenge.test",
         {{"token", "123456789012"}, {"pwd", "***"}},
         Who::Explicit,
         true},
        {"areaQuery",
         [](Api& a) { a.areaQuery("44", "2"); },
         "System.php",
         "area.query",
         {{"parent", "44"}},
         Who::None,
         false},
        {"studeid",
         [](Api& a) { a.studeid("4401"); },
         "LoginReg.php",
         "default.stuno",
         {{"areacode", "4401"}},
         Who::None,
         false},
        {"userToken",
         [](Api& a) { a.userToken("acc", "pw", "4401", "3", "12", "小明", "男", "13800000000"); },
         "LoginReg.php",
         "student.reg",
         {{"token", "acc"},
          {"pwd", "***"},
          {"areacode", "4401"},
          {"gradecode", "3"},
          {"classcode", "12"},
          {"nickname", "小明"},
          {"mobile", "13800000000"},
          {"sex", "男"}},
         Who::Explicit,
         false},
        {"studySaveStResult",
         [](Api& a) { a.studySaveStResult("M1", "[]", "2"); },
         "TbstudyExtend.php",
         "save.st.result",
         {{"token", kToken}, {"bmid", "M1"}, {"result", "[]"}, {"type", "2"}},
         Who::StoredToken,
         false},
        {"vod",
         [](Api& a) { a.vod("E5", "remote"); },
         "Tbstudy.php",
         "vod.url",
         {{"token", kToken}, {"vodid", "E5"}, {"type", "remote"}},
         Who::StoredToken,
         false},
        {"getVideoURL",
         [](Api& a) { a.getVideoURL("E5"); },
         "Tbstudy.php",
         "vod.url.simple",
         {{"token", kToken}, {"vodid", "E5"}},
         Who::StoredToken,
         false},
        {"jxtuser",
         [](Api& a) { a.jxtuser("J1"); },
         "LoginReg.php",
         "jxtuser.check",
         {{"jxtcode", "J1"}},
         Who::None,
         false},
        {"nicknameModify",
         [](Api& a) { a.nicknameModify("小红", "13900000000"); },
         "Challenge.php",
         "set.userinfo.nickname",
         {{"token", kToken}, {"nickname", "小红"}, {"mobile", "13900000000"}},
         Who::StoredToken,
         false},
        {"zxfkinfomation",
         [](Api& a) { a.zxfkinfomation("好用"); },
         "Challenge.php",
         "set.user.questions",
         {{"token", kToken}, {"c", "好用"}},
         Who::StoredToken,
         false},
    };
}

class ApiOperationsTest : public StandinFixture {
  protected:
    // Starts one operation and returns without running the loop, so callers choose when its
    // network work proceeds. The local api handle is gone by then, which means a request must be
    // able to finish without the caller holding on to the Api.
    void send(const Operation& operation, const std::shared_ptr<ApiRecorder>& recorder) {
        auto api = Api::init(recorder, "tag");
        operation.call(*api);
    }
};

TEST_F(ApiOperationsTest, EachOperationPostsItsScriptMethodAndFieldsSigned) {
    // Without this the StoredToken rows would ask for sign-in and send nothing, and the log would
    // be shorter than the table.
    storeToken(kToken);
    const auto table = operations();
    for (const auto& operation : table) {
        send(operation, std::make_shared<ApiRecorder>());
        // Finishing one operation before starting the next keeps the log in table order, which the
        // comparison by index below depends on.
        ASSERT_TRUE(loop().runUntilIdle()) << operation.name;
    }
    auto entries = standin.log().entries();
    // Has to stop the test on a mismatch, because the loop below reads entries at the indexes of
    // the table.
    ASSERT_EQ(entries.size(), table.size());
    const std::string imei = DeviceIdentifiers::macAddress();
    for (size_t i = 0; i < table.size(); ++i) {
        const auto& operation = table[i];
        // Taken as a separate value because the shared fields are erased from it further down.
        json fields = entries[i]["fields"];
        EXPECT_EQ(entries[i]["path"], std::string("/mobservice/") + operation.script)
            << operation.name;
        EXPECT_EQ(entries[i]["method"], operation.method) << operation.name;
        // The same timestamp is expected in row after row, so running the loop between operations
        // must not move it.
        EXPECT_EQ(fields["timestamp"], "1400000000") << operation.name;
        EXPECT_EQ(fields["imei"], imei) << operation.name;
        EXPECT_EQ(fields["v"], "1.1.0") << operation.name;
        EXPECT_EQ(fields["source"], "iPhone") << operation.name;
        // Strips the shared fields so that the rest can be compared as a whole.
        for (const char* fixed : {"method", "timestamp", "imei", "v", "source", "sign"})
            fields.erase(fixed);
        // An extra, missing or renamed field fails here. For qw_studySection, for example, exactly
        // token "u1" and bookid "B7" must remain.
        EXPECT_EQ(fields, operation.fields) << operation.name;
    }
}

// Four rows have reportsOffline set but they stand for three operations, as userLogin appears
// twice.
TEST_F(ApiOperationsTest, OfflineNothingIsSentAndOnlyThreeOperationsSaySo) {
    // The token is needed even offline: the sign-in check comes before the network check, and
    // without a token the StoredToken rows would report that error instead of staying silent.
    storeToken(kToken);
    Reachability::force(Reachability::Status::None);
    for (const auto& operation : operations()) {
        // A fresh recorder per row, so that an error can be pinned on the operation that raised
        // it.
        auto recorder = std::make_shared<ApiRecorder>();
        send(operation, recorder);
        loop().runUntilIdle();
        std::vector<std::string> expected;
        if (operation.reportsOffline) expected.push_back("请检查网络连接！");
        // Compares the whole list, so a message reported twice fails just like a missing one, and
        // a silent operation must leave the list empty.
        EXPECT_EQ(recorder->errors, expected) << operation.name;
        EXPECT_TRUE(recorder->loads.empty()) << operation.name;
    }
    EXPECT_TRUE(standin.log().entries().empty());
}

// Stores no token. The StoredToken rows all have reportsOffline false, so if the network were
// checked first they would report nothing in the offline pass, and the expected message would be
// missing.
TEST_F(ApiOperationsTest, StoredTokenOperationsWithoutATokenAskForSignInFirstEvenOffline) {
    for (auto status : {Reachability::Status::WiFi, Reachability::Status::None}) {
        Reachability::force(status);
        for (const auto& operation : operations()) {
            if (operation.who != Who::StoredToken) continue;
            auto recorder = std::make_shared<ApiRecorder>();
            send(operation, recorder);
            // Read before the loop has run, so the message must be delivered during the call
            // itself and not on a later turn.
            EXPECT_EQ(recorder->errors, std::vector<std::string>{"请先登录"}) << operation.name;
        }
    }
    // Gives any request that was queued by mistake the chance to reach the log before it is
    // checked for being empty.
    loop().runUntilIdle();
    EXPECT_TRUE(standin.log().entries().empty());
}

// Creates the Api directly instead of through send, because the key is read from the object after
// the call. The tag "p" does not become part of the key.
TEST_F(ApiOperationsTest, AreaQueryKeepsItsKey) {
    auto api = Api::init(std::make_shared<ApiRecorder>(), "p");
    api->areaQuery("0", "0");
    EXPECT_EQ(api->_key(), "areaQuery_0_0");
}

}  // namespace
