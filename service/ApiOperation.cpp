#include "service/ApiOperation.h"

using I = ApiOperation::Identity;

namespace {
constexpr const char* kChallenge = "Challenge.php";
constexpr const char* kSave = "TbstudyExtend.php";
const std::vector<std::pair<const char*, const char*>> kFromIos = {{"src", "ios"}};
}  // namespace

// clang-format off
const ApiOperation
    ApiOperation::getUserStarLevel{kChallenge, "get.user.star.level", I::Explicit, "token", true, {}, {}},
    ApiOperation::getNumOfChallengeUsers{kChallenge, "get.num.challenge.user", I::None, "", true, {}, {}},
    ApiOperation::userProfile{"User.php", "user.profile", I::Explicit, "token", false, {}, {}},
    ApiOperation::userTerm{"System.php", "currentterm.query", I::Explicit, "token", false, {}, {}},
    ApiOperation::studyBook{kChallenge, "challenge.book", I::Explicit, "token", false,
                            {"version", "grade", "term", "type"}, {}},
    ApiOperation::studySection{kChallenge, "get.section.for.challenge.new", I::Explicit, "token", false, {"bookid"}, {}},
    ApiOperation::getStarChart{kChallenge, "get.charts.stars", I::Explicit, "token", false, {}, {}},
    ApiOperation::getPaperScoreByPid{kChallenge, "get.paper.score.bypid", I::Explicit, "token", false, {"pid"}, {}},
    ApiOperation::getTotalScoreByBookId{kChallenge, "get.total.score.bybookid", I::Explicit, "token", false, {"bookid"}, {}},
    ApiOperation::getExamQuestionInfo{kChallenge, "get.examquestion.info", I::None, "", false, {"pid"}, {}},
    ApiOperation::getPaperScoreByPidAfterTest{kChallenge, "get.paper.score.bypid.aftertest", I::Explicit, "token", false,
                                              {"pid"}, {}},
    ApiOperation::getPaperScoreByPidAndSeqidAfterTest{kChallenge, "get.paper.score.bypidandseqid.rechg", I::Explicit,
                                                      "token", false, {"pid", "seqid"}, {}},
    ApiOperation::attendChallenge{kChallenge, "attend.challenge.test", I::Explicit, "token", false, {"gradecode"}, {}},
    ApiOperation::checkIsAttendChallenge{kChallenge, "check.is.attend", I::Explicit, "token", false, {}, {}},
    ApiOperation::studySaveSjResult{kSave, "save.sj.result.jds", I::Explicit, "token", false,
                                    {"bmid", "psid", "result", "pid", "type", "utime", "stime"}, kFromIos},
    ApiOperation::studySaveCTZZSjResult{kSave, "sava.sj.test.replay", I::Explicit, "token", false,
                                        {"bmid", "psid", "result", "pid", "type", "utime", "seqid"}, kFromIos},
    ApiOperation::getReplayExamQuestionInfo{kChallenge, "get.examquestion.info.ReCHG", I::Explicit, "token", false,
                                            {"pid"}, {}},
    ApiOperation::studyAnalysis{"StudyAnalysis.php", "get.subject.myErrorRecord.bybmidandpsid.changetype2and4",
                                I::Explicit, "token", false, {"bmid", "psid", "seqid", "pid"}, {}},
    ApiOperation::loginBySingleSignOn{kChallenge, "login.challenge.sso", I::Explicit, "uid", true, {"pwd"}, {}},
    ApiOperation::loginByStudyNumber{kChallenge, "login.challenge.test", I::Explicit, "token", true, {"pwd"}, {}},
    ApiOperation::areaQuery{"System.php", "area.query", I::None, "", false, {"parent"}, {}},
    ApiOperation::defaultStudyNumber{"LoginReg.php", "default.stuno", I::None, "", false, {"areacode"}, {}},
    ApiOperation::studentRegister{"LoginReg.php", "student.reg", I::Explicit, "token", false,
                                  {"pwd", "areacode", "gradecode", "classcode", "nickname", "mobile", "sex"}, {}},
    ApiOperation::studySaveStResult{kSave, "save.st.result", I::StoredToken, "token", false,
                                    {"bmid", "result", "type"}, {}},
    ApiOperation::vod{"Tbstudy.php", "vod.url", I::StoredToken, "token", false, {"vodid", "type"}, {}},
    ApiOperation::getVideoURL{"Tbstudy.php", "vod.url.simple", I::StoredToken, "token", false, {"vodid"}, {}},
    ApiOperation::jxtuser{"LoginReg.php", "jxtuser.check", I::None, "", false, {"jxtcode"}, {}},
    ApiOperation::nicknameModify{kChallenge, "set.userinfo.nickname", I::StoredToken, "token", false,
                                 {"nickname", "mobile"}, {}},
    ApiOperation::feedback{kChallenge, "set.user.questions", I::StoredToken, "token", false, {"c"}, {}};
// clang-format on
