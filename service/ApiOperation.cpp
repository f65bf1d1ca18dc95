/*
 * Defines the service's operations as constant records: script, method name, way of naming the
 * pupil, offline reporting and own fields. Nothing is sent here; a record tells its reader how to
 * turn positional arguments into named form fields. A field with one string takes the next
 * argument, and a field with two strings carries its own value and takes none, so the order of a
 * list is a contract with the callers. Records are written out in full or built by byToken(). They
 * hold vectors and are built during static initialisation, so static initialisers in other source
 * files must not read them.
 */
#include "service/ApiOperation.h"

using I = ApiOperation::Identity;

namespace {
// Records with this script use all three identity kinds, so the script alone doesn't tell how the
// pupil is named. The four records that report an unreachable network are also here:
// getUserStarLevel, getNumOfChallengeUsers and the two sign-ins. Of those, loginBySingleSignOn
// puts its identity in "uid" instead of "token".
constexpr const char* kChallenge = "Challenge.php";
// studySaveSjResult has eight fields but takes seven arguments, because "src" is fixed to "ios".
// studySaveCTZZSjResult differs in the seventh argument, which is "seqid" where the other has
// "stime"; an argument list meant for one would fill the wrong field of the other.
// studySaveSjResultByToken takes the same seven arguments as studySaveSjResult and sends no "src".
constexpr const char* kSave = "TbstudyExtend.php";
}  // namespace

// clang-format off
const ApiOperation
    ApiOperation::getUserStarLevel{kChallenge, "get.user.star.level", I::Explicit, "token", true, {}},
    ApiOperation::getNumOfChallengeUsers{kChallenge, "get.num.challenge.user", I::None, "", true, {}},
    ApiOperation::userProfile{"User.php", "user.profile", I::Explicit, "token", false, {}},
    ApiOperation::userTerm{"System.php", "currentterm.query", I::Explicit, "token", false, {}},
    ApiOperation::studyBook{kChallenge, "challenge.book", I::Explicit, "token", false,
                            {"version", "grade", "term", "type"}},
    ApiOperation::studySection{kChallenge, "get.section.for.challenge.new", I::Explicit, "token", false, {"bookid"}},
    ApiOperation::getStarChart{kChallenge, "get.charts.stars", I::Explicit, "token", false, {}},
    ApiOperation::getPaperScoreByPid{kChallenge, "get.paper.score.bypid", I::Explicit, "token", false, {"pid"}},
    ApiOperation::getTotalScoreByBookId{kChallenge, "get.total.score.bybookid", I::Explicit, "token", false, {"bookid"}},
    ApiOperation::getExamQuestionInfo{kChallenge, "get.examquestion.info", I::None, "", false, {"pid"}},
    ApiOperation::getPaperScoreByPidAfterTest{kChallenge, "get.paper.score.bypid.aftertest", I::Explicit, "token", false,
                                              {"pid"}},
    ApiOperation::getPaperScoreByPidAndSeqidAfterTest{kChallenge, "get.paper.score.bypidandseqid.rechg", I::Explicit,
                                                      "token", false, {"pid", "seqid"}},
    ApiOperation::attendChallenge{kChallenge, "attend.challenge.test", I::Explicit, "token", false, {"gradecode"}},
    ApiOperation::checkIsAttendChallenge{kChallenge, "check.is.attend", I::Explicit, "token", false, {}},
    ApiOperation::studySaveSjResult{kSave, "save.sj.result.jds", I::Explicit, "token", false,
                                    {"bmid", "psid", "result", "pid", "type", "utime", "stime", {"src", "ios"}}},
    ApiOperation::studySaveCTZZSjResult{kSave, "sava.sj.test.replay", I::Explicit, "token", false,
                                        {"bmid", "psid", "result", "pid", "type", "utime", "seqid", {"src", "ios"}}},
    ApiOperation::getReplayExamQuestionInfo{kChallenge, "get.examquestion.info.ReCHG", I::Explicit, "token", false,
                                            {"pid"}},
    ApiOperation::studyAnalysis{"StudyAnalysis.php", "get.subject.myErrorRecord.bybmidandpsid.changetype2and4",
                                I::Explicit, "token", false, {"bmid", "psid", "seqid", "pid"}},
    ApiOperation::loginBySingleSignOn{kChallenge, "login.challenge.sso", I::Explicit, "uid", true, {"pwd"}},
    ApiOperation::loginByStudyNumber{kChallenge, "login.challenge.test", I::Explicit, "token", true, {"pwd"}},
    ApiOperation::areaQuery{"System.php", "area.query", I::None, "", false, {"parent"}},
    ApiOperation::defaultStudyNumber{"LoginReg.php", "default.stuno", I::None, "", false, {"areacode"}},
    ApiOperation::studentRegister{"LoginReg.php", "student.reg", I::Explicit, "token", false,
                                  {"pwd", "areacode", "gradecode", "classcode", "nickname", "mobile", "sex"}},
    ApiOperation::studySaveStResult{kSave, "save.st.result", I::StoredToken, "token", false,
                                    {"bmid", "result", "type"}},
    ApiOperation::vod{"Tbstudy.php", "vod.url", I::StoredToken, "token", false, {"vodid", "type"}},
    ApiOperation::getVideoURL{"Tbstudy.php", "vod.url.simple", I::StoredToken, "token", false, {"vodid"}},
    ApiOperation::jxtuser{"LoginReg.php", "jxtuser.check", I::None, "", false, {"jxtcode"}},
    ApiOperation::nicknameModify{kChallenge, "set.userinfo.nickname", I::StoredToken, "token", false,
                                 {"nickname", "mobile"}},
    ApiOperation::feedback{kChallenge, "set.user.questions", I::StoredToken, "token", false, {"c"}};
// clang-format on

namespace {
// Most further operations: the stored token first, no word when offline.
ApiOperation byToken(const char* script, const char* method,
                     std::vector<ApiOperation::Field> fields) {
    // The values follow the member order of ApiOperation. Script and method are both plain
    // strings, so swapping them would still compile. emptyArgumentMessage is left out and stays
    // null, which lets operations built here go out with empty arguments. A record that needs such
    // a message, another identity kind or an offline report has to be written out in full. The
    // record keeps the bare pointers, so pass string literals or constants that live as long as
    // the program.
    return {script, method, I::StoredToken, "token", false, std::move(fields)};
}
// vod and getVideoURL spell this script name out themselves, so a change here doesn't reach them.
// studySectionByToken names its book "bkid", while studySection on the challenge script says
// "bookid". studyRecord takes two arguments, bmid and kid, and adds type=1 by itself.
constexpr const char* kStudy = "Tbstudy.php";
// studyAnalysisByToken sends the same method as studyAnalysis but stops after bmid and psid,
// without seqid and pid. The argument order differs between neighbours: the two error record
// queries take gradecode, term, subject, whereas getStudyAnalysis and getStudyRecord take
// gradecode, subjectcode, term.
constexpr const char* kAnalysis = "StudyAnalysis.php";
// The search and the upload order their codes differently: question takes key_xqcode before
// key_subjectcode, questionUpload takes subjectcode before xqcode. question expects ten arguments,
// with page and size as the ninth and tenth.
constexpr const char* kQuestions = "QuestionCenter.php";
// The three queries end with page and size, so search terms go in front: caiyiSearch takes its
// keyword first, and caiyiSearchExtended takes five keys before the paging.
constexpr const char* kTalent = "Caiyi.php";
// photoModify is photoAdd with "aid" put in front, which shifts the other five arguments by one.
// allPhotos has an empty list and so consumes no argument. For upLoadPhoto the list names just the
// album id; the picture is not one of its fields.
constexpr const char* kAlbum = "ZJAlbum.php";
// Here "src" is an ordinary field that takes the last argument of feedFaBiao and feedReplay,
// unlike the fixed "ios" of the save operations. Paging on this script is named pageindex and
// splitnum, not page and size.
constexpr const char* kFeeds = "ZJDynamic.php";
// primsgList takes its paging first and the filter, stype and condition, after it, the reverse of
// the talent searches above.
constexpr const char* kMessages = "ZJprivatemsg.php";
// Paging moves about within this script: friendTjList has it first, while friendSearch has it as
// the eighth and ninth of nine arguments and friendKeySearch after the keyword. followList sends
// friend.add with a single auserid and has no paging, whatever its name suggests.
constexpr const char* kFriends = "ZJAttentions.php";
// diaryModify takes the id first and has no "otherinfo", so the arguments of diaryAdd can't be
// reused for it unchanged.
constexpr const char* kDiary = "ZJdiary.php";
// userTerm and areaQuery write this script name out themselves and don't follow a change here.
// userTermByToken sends the same method as userTerm and differs in the identity kind alone.
// schoolQuery names no pupil, which is why it is not built by byToken().
constexpr const char* kSystem = "System.php";
// userProfileEdit lists thirteen fields but takes twelve arguments: "active" is fixed to 1 between
// address and birthday. The ninth argument therefore fills address, and the tenth fills birthday,
// the eleventh field.
constexpr const char* kUser = "User.php";
// paymentPasswordEdit is the one record with a message for empty arguments, so an empty password
// or newpassword is reported and nothing is sent. setWishJF has no such message, and its two
// values may be empty.
constexpr const char* kAccount = "Account.php";
}  // namespace

// clang-format off
const ApiOperation
    ApiOperation::studentRegisterWithCode{"LoginReg.php", "student.reg", I::Explicit, "token", false,
        {"pwd", "areacode", "gradecode", "classcode", "nickname", "mobile", "sex", "jxtcode"}},
    ApiOperation::studyBookByToken = byToken(kStudy, "study.book", {"version", "grade", "term", "type"}),
    ApiOperation::studySectionByToken = byToken(kStudy, "study.section.extend.ultimate", {"bkid"}),
    ApiOperation::studySectionProcess = byToken(kStudy, "study.section.process.getcontent.forpad.cancelorder", {"bmid", "psid"}),
    ApiOperation::studyRecord = byToken(kStudy, "study.section.getknowledge.recordcontent.bybmidandkid", {"bmid", "kid", {"type", "1"}}),
    ApiOperation::studyManFenGuoGuan = byToken(kStudy, "study.section.getknowledge.recordcount.bybmidandkid", {"bmid", "kid"}),
    ApiOperation::studySectionGetmfcg = byToken(kStudy, "study.section.getmfcg.extend", {"bmid", "kid"}),
    ApiOperation::studySaveSjResultByToken = byToken(kSave, "save.sj.result", {"bmid", "psid", "result", "pid", "type", "utime", "stime"}),
    ApiOperation::yctkTmList = byToken("Yctk.php", "yctk.tm.list", {"pid", "bmid", "page", "size"}),
    ApiOperation::studyAnalysisByToken = byToken(kAnalysis, "get.subject.myErrorRecord.bybmidandpsid.changetype2and4", {"bmid", "psid"}),
    ApiOperation::getSubjectSystemErrorRecord = byToken(kAnalysis, "get.subject.systemErrorRecord", {"gradecode", "term", "subject", "unitcode", "ordertype"}),
    ApiOperation::getSubjectMyErrorRecord = byToken(kAnalysis, "get.subject.myErrorRecord", {"gradecode", "term", "subject", "unitcode"}),
    ApiOperation::getStudyAnalysis = byToken(kAnalysis, "get.study.analysis", {"gradecode", "subjectcode", "term"}),
    ApiOperation::getSubjectRecord = byToken(kAnalysis, "get.subject.record", {"gradecode", "term"}),
    ApiOperation::getStudyRecord = byToken(kAnalysis, "get.study.record", {"gradecode", "subjectcode", "term"}),
    ApiOperation::question = byToken(kQuestions, "search.question.extend",
        {"key_questype", "key_gradecode", "key_xqcode", "key_subjectcode", "key_unitcode", "key_title", "key_content",
         "isSearchMyQuestion", "page", "size"}),
    ApiOperation::questioninfo = byToken(kQuestions, "get.questioninfo", {"askid"}),
    ApiOperation::questionReply = byToken(kQuestions, "get.replyinfo", {"askid", "page", "size"}),
    ApiOperation::questionUpload = byToken(kQuestions, "publish.question.extend",
        {"gradecode", "subjectcode", "xqcode", "unitcode", "title", "content"}),
    ApiOperation::myReplay = byToken(kQuestions, "send.reply", {"askid", "content"}),
    ApiOperation::caiyi = byToken(kTalent, "cy.query.new", {"page", "size"}),
    ApiOperation::caiyiSearch = byToken(kTalent, "cy.search.base", {"keyword", "page", "size"}),
    ApiOperation::caiyiSearchExtended = byToken(kTalent, "cy.search.extend",
        {"key_worksname", "key_authorname", "key_school", "key_grade", "key_talenttype", "page", "size"}),
    ApiOperation::photoList = byToken(kAlbum, "queryUserAlbum", {"pageindex", "splitnum"}),
    ApiOperation::lookPhotos = byToken(kAlbum, "getAlbumPhoto", {"aid"}),
    ApiOperation::photoInfo = byToken(kAlbum, "getAlbumInfo", {"aid"}),
    ApiOperation::photoDel = byToken(kAlbum, "delUserAlbum", {"aid"}),
    ApiOperation::photoAdd = byToken(kAlbum, "addUserAlbum", {"aname", "atype", "acomment", "ispublic", "apass"}),
    ApiOperation::photoModify = byToken(kAlbum, "modifyUserAlbum", {"aid", "aname", "atype", "acomment", "ispublic", "apass"}),
    ApiOperation::allPhotos = byToken(kAlbum, "getUserAllAlbum", {}),
    ApiOperation::upLoadPhoto = byToken(kAlbum, "uploadPhoto", {"aid"}),
    ApiOperation::feedFriendList = byToken(kFeeds, "dynamic.get.friend", {"pageindex", "splitnum"}),
    ApiOperation::feedList = byToken(kFeeds, "dynamic.get.appiont.userid", {"pageindex", "splitnum"}),
    ApiOperation::commentList = byToken(kFeeds, "reply.get.appiont.dcid", {"dcid", "pageindex", "splitnum"}),
    ApiOperation::feedFaBiao = byToken(kFeeds, "dynamic.add.appiont.userid", {"content", "dctype", "src"}),
    ApiOperation::feedReplay = byToken(kFeeds, "reply.add.appiont.dcid", {"dcid", "content", "src"}),
    ApiOperation::primsgList = byToken(kMessages, "privatemsg.get.mine", {"pageindex", "splitnum", "stype", "condition"}),
    ApiOperation::primsgSend = byToken(kMessages, "privatemsg.send", {"ruserid", "rnickname", "typecode", "content"}),
    ApiOperation::friendSearch = byToken(kFriends, "friend.search.extend",
        {"nickname", "province", "city", "area", "schoolid", "grade", "classcode", "pageindex", "splitnum"}),
    ApiOperation::friendTjList = byToken(kFriends, "people.get.tongc", {"pageindex", "splitnum", "stype", "condition"}),
    ApiOperation::friendKeySearch = byToken(kFriends, "friend.search.inmylist", {"keyword", "pageindex", "splitnum"}),
    ApiOperation::followList = byToken(kFriends, "friend.add", {"auserid"}),
    ApiOperation::diaryList = byToken(kDiary, "diary.get.appiont.userid", {"pageindex", "splitnum", "stype", "condition"}),
    ApiOperation::diaryAdd = byToken(kDiary, "diary.add", {"dtitle", "dcontent", "otherinfo"}),
    ApiOperation::diaryModify = byToken(kDiary, "diary.modify", {"id", "dtitle", "dcontent"}),
    ApiOperation::diaryDelete = byToken(kDiary, "diary.del", {"id"}),
    ApiOperation::schoolQuery{kSystem, "school.query", I::None, "", false, {"area"}},
    ApiOperation::userTermByToken = byToken(kSystem, "currentterm.query", {}),
    ApiOperation::message = byToken(kSystem, "message.query", {"page", "size"}),
    ApiOperation::messageType = byToken(kSystem, "message.setread", {"msgid"}),
    ApiOperation::delMessage = byToken(kSystem, "message.del", {"msgid"}),
    ApiOperation::appList = byToken(kSystem, "market.list", {}),
    ApiOperation::chargeManage = byToken(kSystem, "app.help.foripad", {"pwd"}),
    ApiOperation::userProfileByToken = byToken(kUser, "user.profile", {}),
    ApiOperation::userAvatar = byToken(kUser, "user.header.get", {}),
    ApiOperation::userProfileEdit = byToken(kUser, "user.profile.edit.withnickname",
        {"area", "school", "grade", "class", "name", "nickname", "sex", "mobile", "address", {"active", "1"}, "birthday",
         "postcode", "email"}),
    ApiOperation::userAvatarUpload = byToken(kUser, "user.header.upload", {}),
    ApiOperation::userPayAccount = byToken(kAccount, "jf.query", {}),
    ApiOperation::paymentPasswordEdit{kAccount, "payment.password.edit", I::StoredToken, "token", false,
        {"password", "newpassword"}, "请输入新的密码"},
    ApiOperation::getWishJF = byToken(kAccount, "wishjf.query", {}),
    ApiOperation::setWishJF = byToken(kAccount, "setWishjf", {"wjfvalue", "wjfcontent"});
// clang-format on
