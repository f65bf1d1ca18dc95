/*
 * Checks the many service operations of `Api` against one table that gives, for each call, the
 * script, method, fields and files expected on the wire. The same table is run in three states:
 * signed in and online, without a stored token, and offline. Calls go out through `send` or
 * `sendAndWait`, which return a recorder of what the delegate heard, while the log of the test
 * service shows what really arrived. Smaller tests cover what the table cannot show: the order of
 * the checks on payment passwords, question uploads without data, the bytes of an avatar and the
 * request labels.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/imaging/ImageCodec.h"
#include "platform/uikit/UIImage.h"
#include "service/Api.h"
#include "tests/support/ApiRecorder.h"
#include "tests/support/StandinFixture.h"

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// One row of the table: a call together with the request it must produce. Fields are a list of
// pairs and not a map, so comparing them also compares their order.
struct Operation {
    const char* name;
    // Takes the `Api` as a parameter, so that each test can run the same row on a fresh object
    // with its own delegate.
    std::function<void(Api&)> call;
    // The bare script name; the check puts the path /mobservice/ in front.
    const char* script;
    // Also serves to pick out the two operations that work without a stored token.
    const char* method;
    Fields fields;  // own fields on the wire, in order; masked ones as the log writes them
    // Names of the file fields, not their content. The default lets rows without an upload leave
    // the last member out.
    std::vector<std::string> files = {};
};

// A pupil of the seed, named by the study number the sign-in stores.
const char* const kToken = "430103150023";
// Rows with a password expect this text, because the log hides such values. They therefore prove
// the name and place of the field but not the value that was sent.
const char* const kMask = "***";

// Puts the token in front of the operation's own fields, which is where signed-in requests carry
// it. `withToken({})` is thus the expectation for a call that sends the token and nothing else of
// its own. The parameter is a copy, so inserting does not touch the caller's list.
Fields withToken(Fields fields) {
    fields.insert(fields.begin(), {"token", kToken});
    return fields;
}

std::shared_ptr<UIImage> smallImage() {
    // 2 by 2 pixels of four bytes each make the 16 bytes.
    Bitmap bitmap{2, 2, std::vector<std::uint8_t>(16, 200)};
    // Goes through PNG data, so the image starts out as a PNG; the avatar test relies on this to
    // show that the upload is encoded anew.
    return UIImage::imageWithData(ImageCodec::encodePng(bitmap).value_or(""));
}

// clang-format off
std::vector<Operation> operations() {
    using namespace std::string_literals;
    const std::optional<std::string> none;
    // Arguments and wire fields often differ in order: `studyBook(1, 2, 3, 4)` sends version 2,
    // grade 3, term 4 and then type 1. Distinct values in a row make a swap visible. Some
    // arguments are not sent at all, such as V9 in `studySection` or both numbers of `appList`,
    // and some fields are constants added by the call, such as type 1 in `studyRecord` and active
    // 1 in `userProfileEdit`. The rows `userToken` and `schoolQuery` do without `withToken`: the
    // first sends its account as the token, the second has no token.
    return {
        {"userToken with code", [](Api& a) { a.userToken("acc", "pw", "430102", "3", "12", "小明", "1", "13800000000", "zy1"); },
         "LoginReg.php", "student.reg",
         {{"token", "acc"}, {"pwd", kMask}, {"areacode", "430102"}, {"gradecode", "3"}, {"classcode", "12"},
          {"nickname", "小明"}, {"mobile", "13800000000"}, {"sex", "1"}, {"jxtcode", "zy1"}}},
        {"studyBook", [](Api& a) { a.studyBook(1, 2, 3, 4); }, "Tbstudy.php", "study.book",
         withToken({{"version", "2"}, {"grade", "3"}, {"term", "4"}, {"type", "1"}})},
        {"studySection", [](Api& a) { a.studySection("B7", "V9"); }, "Tbstudy.php", "study.section.extend.ultimate",
         withToken({{"bkid", "B7"}})},
        {"studySectionProcess", [](Api& a) { a.studySectionProcess("M1", "S2"); }, "Tbstudy.php",
         "study.section.process.getcontent.forpad.cancelorder", withToken({{"bmid", "M1"}, {"psid", "S2"}})},
        {"studyRecord", [](Api& a) { a.studyRecord("M1", "K3"); }, "Tbstudy.php",
         "study.section.getknowledge.recordcontent.bybmidandkid",
         withToken({{"bmid", "M1"}, {"kid", "K3"}, {"type", "1"}})},
        {"studyManFenGuoGuan", [](Api& a) { a.studyManFenGuoGuan("M1", "K3"); }, "Tbstudy.php",
         "study.section.getknowledge.recordcount.bybmidandkid", withToken({{"bmid", "M1"}, {"kid", "K3"}})},
        {"studySectionGetmfcg", [](Api& a) { a.studySectionGetmfcg("M1", "K3"); }, "Tbstudy.php",
         "study.section.getmfcg.extend", withToken({{"bmid", "M1"}, {"kid", "K3"}})},
        {"studySaveSjResult", [](Api& a) { a.studySaveSjResult("M1", "S2", "[]", "P9", "1", "65", "2014-05-13"); },
         "TbstudyExtend.php", "save.sj.result",
         withToken({{"bmid", "M1"}, {"psid", "S2"}, {"result", "[]"}, {"pid", "P9"}, {"type", "1"}, {"utime", "65"},
                    {"stime", "2014-05-13"}})},
        {"yctkTmList", [](Api& a) { a.yctkTmList("P9", "M1", 2, 20); }, "Yctk.php", "yctk.tm.list",
         withToken({{"pid", "P9"}, {"bmid", "M1"}, {"page", "2"}, {"size", "20"}})},
        {"studyAnalysis", [](Api& a) { a.studyAnalysis("M1", "S2"); }, "StudyAnalysis.php",
         "get.subject.myErrorRecord.bybmidandpsid.changetype2and4", withToken({{"bmid", "M1"}, {"psid", "S2"}})},
        {"getSubjectSystemErrorRecord", [](Api& a) { a.getSubjectSystemErrorRecord("3", "2", "1", "U4", "desc"); },
         "StudyAnalysis.php", "get.subject.systemErrorRecord",
         withToken({{"gradecode", "3"}, {"term", "1"}, {"subject", "2"}, {"unitcode", "U4"}, {"ordertype", "desc"}})},
        {"getSubjectMyErrorRecord", [](Api& a) { a.getSubjectMyErrorRecord("3", "2", "1", "U4"); },
         "StudyAnalysis.php", "get.subject.myErrorRecord",
         withToken({{"gradecode", "3"}, {"term", "1"}, {"subject", "2"}, {"unitcode", "U4"}})},
        {"getStudyAnalysis", [](Api& a) { a.getStudyAnalysis("3", "2", "1"); }, "StudyAnalysis.php",
         "get.study.analysis", withToken({{"gradecode", "3"}, {"subjectcode", "2"}, {"term", "1"}})},
        {"getSubjectRecord", [](Api& a) { a.getSubjectRecord("3", "1"); }, "StudyAnalysis.php",
         "get.subject.record", withToken({{"gradecode", "3"}, {"term", "1"}})},
        {"getStudyRecord", [](Api& a) { a.getStudyRecord("3", "2", "1"); }, "StudyAnalysis.php",
         "get.study.record", withToken({{"gradecode", "3"}, {"subjectcode", "2"}, {"term", "1"}})},
        {"question", [](Api& a) { a.question(1, 10, "t", "g", "x", "s", "u", "ti", "co", "1"); },
         "QuestionCenter.php", "search.question.extend",
         withToken({{"key_questype", "t"}, {"key_gradecode", "g"}, {"key_xqcode", "x"}, {"key_subjectcode", "s"},
                    {"key_unitcode", "u"}, {"key_title", "ti"}, {"key_content", "co"}, {"isSearchMyQuestion", "1"},
                    {"page", "1"}, {"size", "10"}})},
        {"questioninfo", [](Api& a) { a.questioninfo("A1"); }, "QuestionCenter.php", "get.questioninfo",
         withToken({{"askid", "A1"}})},
        {"questionReply", [](Api& a) { a.questionReply("A1", 3, 15); }, "QuestionCenter.php", "get.replyinfo",
         withToken({{"askid", "A1"}, {"page", "3"}, {"size", "15"}})},
        {"questionUpload", [none](Api& a) { a.questionUpload("内容", 0, 1, 2, "U4", "标题", "PNG"s, "MP3"s); },
         "QuestionCenter.php", "publish.question.extend",
         withToken({{"gradecode", "1"}, {"subjectcode", "3"}, {"xqcode", "2"}, {"unitcode", "U4"}, {"title", "标题"},
                    {"content", "内容"}}),
         {"image", "audio"}},
        {"myReplay", [](Api& a) { a.myReplay("A1", "谢谢"); }, "QuestionCenter.php", "send.reply",
         withToken({{"askid", "A1"}, {"content", "谢谢"}})},
        {"caiyi", [](Api& a) { a.caiyi(1, 10); }, "Caiyi.php", "cy.query.new",
         withToken({{"page", "1"}, {"size", "10"}})},
        {"caiyi keyword", [](Api& a) { a.caiyi(2, 10, "春"); }, "Caiyi.php", "cy.search.base",
         withToken({{"keyword", "春"}, {"page", "2"}, {"size", "10"}})},
        {"caiyi extended", [](Api& a) { a.caiyi(3, 10, "w", "au", "sc", "gr", "ta"); }, "Caiyi.php", "cy.search.extend",
         withToken({{"key_worksname", "w"}, {"key_authorname", "au"}, {"key_school", "sc"}, {"key_grade", "gr"},
                    {"key_talenttype", "ta"}, {"page", "3"}, {"size", "10"}})},
        {"photoList", [](Api& a) { a.photoList(1, 12); }, "ZJAlbum.php", "queryUserAlbum",
         withToken({{"pageindex", "1"}, {"splitnum", "12"}})},
        {"lookPhotos", [](Api& a) { a.lookPhotos("AL1"); }, "ZJAlbum.php", "getAlbumPhoto", withToken({{"aid", "AL1"}})},
        {"photoInfo", [](Api& a) { a.photoInfo("AL1"); }, "ZJAlbum.php", "getAlbumInfo", withToken({{"aid", "AL1"}})},
        {"photoDel", [](Api& a) { a.photoDel("AL1"); }, "ZJAlbum.php", "delUserAlbum", withToken({{"aid", "AL1"}})},
        {"photoAdd", [](Api& a) { a.photoAdd("春游", "1", "好玩", "0", "pw"); }, "ZJAlbum.php", "addUserAlbum",
         withToken({{"aname", "春游"}, {"atype", "1"}, {"acomment", "好玩"}, {"ispublic", "0"}, {"apass", kMask}})},
        {"photoModify", [](Api& a) { a.photoModify("AL1", "秋游", "2", "好看", "1", "pw"); }, "ZJAlbum.php",
         "modifyUserAlbum",
         withToken({{"aid", "AL1"}, {"aname", "秋游"}, {"atype", "2"}, {"acomment", "好看"}, {"ispublic", "1"},
                    {"apass", kMask}})},
        {"allPhotos", [](Api& a) { a.allPhotos(); }, "ZJAlbum.php", "getUserAllAlbum", withToken({})},
        {"upLoadPhoto", [](Api& a) { a.upLoadPhoto("AL1", "PNGDATA"s); }, "ZJAlbum.php", "uploadPhoto",
         withToken({{"aid", "AL1"}}), {"file"}},
        {"feedFriendList", [](Api& a) { a.feedFriendList("u", "t", "m", "o", "p", "s", 1, 20); }, "ZJDynamic.php",
         "dynamic.get.friend", withToken({{"pageindex", "1"}, {"splitnum", "20"}})},
        {"feedList", [](Api& a) { a.feedList("u", "t", "m", "o", "p", "s", 2, 20); }, "ZJDynamic.php",
         "dynamic.get.appiont.userid", withToken({{"pageindex", "2"}, {"splitnum", "20"}})},
        {"commentList", [](Api& a) { a.commentList("D1", 1, 5); }, "ZJDynamic.php", "reply.get.appiont.dcid",
         withToken({{"dcid", "D1"}, {"pageindex", "1"}, {"splitnum", "5"}})},
        {"feedFaBiao", [](Api& a) { a.feedFaBiao("你好", "1", "ios"); }, "ZJDynamic.php", "dynamic.add.appiont.userid",
         withToken({{"content", "你好"}, {"dctype", "1"}, {"src", "ios"}})},
        {"feedReplay", [](Api& a) { a.feedReplay("D1", "赞", "ios"); }, "ZJDynamic.php", "reply.add.appiont.dcid",
         withToken({{"dcid", "D1"}, {"content", "赞"}, {"src", "ios"}})},
        {"primsgList", [](Api& a) { a.primsgList("su", "sn", "rn", "st", "rs", "ir", "si", 1, 10); },
         "ZJprivatemsg.php", "privatemsg.get.mine",
         withToken({{"pageindex", "1"}, {"splitnum", "10"}, {"stype", "st"}, {"condition", "rs"}})},
        {"primsgSend", [](Api& a) { a.primsgSend("你好", "花花", "R1", "2"); }, "ZJprivatemsg.php", "privatemsg.send",
         withToken({{"ruserid", "R1"}, {"rnickname", "花花"}, {"typecode", "2"}, {"content", "你好"}})},
        {"friendSearch", [](Api& a) { a.friendSearch("花", "43", "4301", "430102", "S1", "3", "12", 1, 20); },
         "ZJAttentions.php", "friend.search.extend",
         withToken({{"nickname", "花"}, {"province", "43"}, {"city", "4301"}, {"area", "430102"}, {"schoolid", "S1"},
                    {"grade", "3"}, {"classcode", "12"}, {"pageindex", "1"}, {"splitnum", "20"}})},
        {"friendTjList", [](Api& a) { a.friendTjList(1, 20, "1", "c"); }, "ZJAttentions.php", "people.get.tongc",
         withToken({{"pageindex", "1"}, {"splitnum", "20"}, {"stype", "1"}, {"condition", "c"}})},
        {"friendKeySearch", [](Api& a) { a.friendKeySearch("花", 1, 20); }, "ZJAttentions.php",
         "friend.search.inmylist", withToken({{"keyword", "花"}, {"pageindex", "1"}, {"splitnum", "20"}})},
        {"followList", [](Api& a) { a.followList("U2"); }, "ZJAttentions.php", "friend.add",
         withToken({{"auserid", "U2"}})},
        {"diaryList", [](Api& a) { a.diaryList(1, 10, "1", "c"); }, "ZJdiary.php", "diary.get.appiont.userid",
         withToken({{"pageindex", "1"}, {"splitnum", "10"}, {"stype", "1"}, {"condition", "c"}})},
        {"diaryAdd", [](Api& a) { a.diaryAdd("题目", "正文", "其他"); }, "ZJdiary.php", "diary.add",
         withToken({{"dtitle", "题目"}, {"dcontent", "正文"}, {"otherinfo", "其他"}})},
        {"diaryModify", [](Api& a) { a.diaryModify("DI1", "题目", "正文"); }, "ZJdiary.php", "diary.modify",
         withToken({{"id", "DI1"}, {"dtitle", "题目"}, {"dcontent", "正文"}})},
        {"diaryDelete", [](Api& a) { a.diaryDelete("DI1"); }, "ZJdiary.php", "diary.del", withToken({{"id", "DI1"}})},
        {"schoolQuery", [](Api& a) { a.schoolQuery("430102"); }, "System.php", "school.query", {{"area", "430102"}}},
        {"userTerm", [](Api& a) { a.userTerm(); }, "System.php", "currentterm.query", withToken({})},
        {"message", [](Api& a) { a.message(1, 10); }, "System.php", "message.query",
         withToken({{"page", "1"}, {"size", "10"}})},
        {"messageType", [](Api& a) { a.messageType("G1"); }, "System.php", "message.setread",
         withToken({{"msgid", "G1"}})},
        {"delMessage", [](Api& a) { a.delMessage("G1"); }, "System.php", "message.del", withToken({{"msgid", "G1"}})},
        {"appList", [](Api& a) { a.appList(4, 30); }, "System.php", "market.list", withToken({})},
        {"chargeManage", [](Api& a) { a.chargeManage("pw"); }, "System.php", "app.help.foripad",
         withToken({{"pwd", kMask}})},
        {"userProfile", [](Api& a) { a.userProfile(); }, "User.php", "user.profile", withToken({})},
        {"userAvatar", [](Api& a) { a.userAvatar(); }, "User.php", "user.header.get", withToken({})},
        {"userProfileEdit",
         [](Api& a) { a.userProfileEdit("430102", "S1", "3", "12", "王小明", "1", "13800000000", "路1号", "2006-01-02",
                                        "410000", "a@b.cn", "小明"); },
         "User.php", "user.profile.edit.withnickname",
         withToken({{"area", "430102"}, {"school", "S1"}, {"grade", "3"}, {"class", "12"}, {"name", "王小明"},
                    {"nickname", "小明"}, {"sex", "1"}, {"mobile", "13800000000"}, {"address", "路1号"},
                    {"active", "1"}, {"birthday", "2006-01-02"}, {"postcode", "410000"}, {"email", "a@b.cn"}})},
        {"userAvatarUpload", [](Api& a) { a.userAvatarUpload(smallImage()); }, "User.php", "user.header.upload",
         withToken({}), {"file"}},
        {"userPayAccount", [](Api& a) { a.userPayAccount(); }, "Account.php", "jf.query", withToken({})},
        {"paymentPasswordEdit", [](Api& a) { a.paymentPasswordEdit("new1", "old1"); }, "Account.php",
         "payment.password.edit", withToken({{"password", kMask}, {"newpassword", kMask}})},
        {"getWishJF", [](Api& a) { a.getWishJF(); }, "Account.php", "wishjf.query", withToken({})},
        {"setWishJF", [](Api& a) { a.setWishJF("50", "一本书"); }, "Account.php", "setWishjf",
         withToken({{"wjfvalue", "50"}, {"wjfcontent", "一本书"}})},
    };
}
// clang-format on

class ApiFurtherOperationsTest : public StandinFixture {
  protected:
    // Starts the call but does not run the loop, so the caller can see what the delegate is told
    // at once, before any answer can come in. The recorder is returned so that it can be read
    // later as well.
    std::shared_ptr<ApiRecorder> send(const std::function<void(Api&)>& call,
                                      const std::string& tag = "tag") {
        auto recorder = std::make_shared<ApiRecorder>();
        // The `Api` is not kept beyond this statement; the request has to finish without the
        // caller holding on to it.
        call(*Api::init(recorder, tag));
        return recorder;
    }
    // For calls whose answer matters: on return the loop is idle, so the recorder and the service
    // log are complete for this call.
    std::shared_ptr<ApiRecorder> sendAndWait(const std::function<void(Api&)>& call) {
        auto recorder = send(call);
        // EXPECT and not ASSERT, because ASSERT can only be used in functions that return nothing.
        EXPECT_TRUE(loop().runUntilIdle());
        return recorder;
    }
};

TEST_F(ApiFurtherOperationsTest, EachOperationIsSentOnceSignedWithItsOwnFieldsInOrder) {
    // Without a stored token most rows would stop at the sign-in message and send nothing.
    storeToken(kToken);
    const auto table = operations();
    // A row added to or removed from the table must be matched here.
    ASSERT_EQ(table.size(), 61u);
    for (const auto& operation : table) {
        // Each call is finished before the next one starts. This keeps the log in the order of the
        // table, which the second loop needs when it pairs row i with entry i.
        auto recorder = sendAndWait(operation.call);
        // One outcome each; the service's own refusal is fine, a refused signature, method or
        // pupil is not.
        EXPECT_EQ(recorder->loads.size() + recorder->errors.size(), 1u) << operation.name;
        for (const auto& error : recorder->errors)
            for (const char* refusal : {"签名错误", "无效的方法", "用户不存在，请重新登录"})
                EXPECT_NE(error, refusal) << operation.name;
    }
    auto entries = standin.log().entries();
    // Stops the test if the counts differ, since the loop below indexes both lists with the same
    // number.
    ASSERT_EQ(entries.size(), table.size());
    // Fields that belong to the protocol and not to the single operation. They are left out of the
    // comparison; the token is not among them, so its place at the front is checked too.
    const std::set<std::string> fixed = {"method", "timestamp", "imei", "v", "source", "sign"};
    for (size_t i = 0; i < table.size(); ++i) {
        const auto& operation = table[i];
        const json& entry = entries[i];
        EXPECT_EQ(entry["path"], std::string("/mobservice/") + operation.script) << operation.name;
        EXPECT_EQ(entry["method"], operation.method) << operation.name;
        Fields own;
        // The sequence comes from "order", while "fields" serves only to look up a value by its
        // name. For `studyBook` this yields token, version, grade, term and type.
        for (const auto& name : entry["order"])
            if (!fixed.count(name)) own.emplace_back(name, entry["fields"][name]);
        EXPECT_EQ(own, operation.fields) << operation.name;
        // An empty list must equal an empty JSON array, so this also proves that ordinary calls
        // carry no file.
        EXPECT_EQ(entry["files"], json(operation.files)) << operation.name;
    }
}

TEST_F(ApiFurtherOperationsTest, WithoutAStoredTokenAllButTwoAskForSignInAndSendNothing) {
    for (const auto& operation : operations()) {
        // The loop is not run here: the sign-in message has to be there as soon as the call
        // returns, and the two permitted calls must have reported no error by then.
        auto recorder = send(operation.call);
        // Registration brings its own account and the school query needs only an area, so neither
        // depends on a stored token.
        bool named = std::string(operation.method) == "school.query" ||
                     std::string(operation.method) == "student.reg";
        std::vector<std::string> expected;
        if (!named) expected.push_back("请先登录");
        EXPECT_EQ(recorder->errors, expected) << operation.name;
    }
    // The two permitted requests are still under way until the loop has run; only then can the log
    // be counted.
    ASSERT_TRUE(loop().runUntilIdle());
    EXPECT_EQ(standin.log().entries().size(), 2u);
}

TEST_F(ApiFurtherOperationsTest, OfflineNothingIsSentAndNothingIsSaid) {
    // With a token stored, the silence below can only come from being offline and not from a
    // failed sign-in check.
    storeToken(kToken);
    Reachability::force(Reachability::Status::None);
    for (const auto& operation : operations()) {
        auto recorder = send(operation.call);
        // Being offline is not reported to the delegate, unlike a missing token, which gives a
        // message.
        EXPECT_TRUE(recorder->errors.empty()) << operation.name;
    }
    // Running the loop makes sure that nothing was merely put off and sent later.
    ASSERT_TRUE(loop().runUntilIdle());
    EXPECT_TRUE(standin.log().entries().empty());
}

TEST_F(ApiFurtherOperationsTest, PaymentPasswordNeedsBothPasswordsAfterTheOtherChecks) {
    storeToken(kToken);
    struct Case {
        const char* name;
        const char* newPassword;
        const char* password;
        bool online;
        std::vector<std::string> errors;
    };
    // Either password being empty gives the same message, even when it is the old one that is
    // missing. The last row shows the order of the checks: offline, the call ends before it looks
    // at the passwords, so there is no message.
    const Case cases[] = {
        {"empty new", "", "old", true, {"请输入新的密码"}},
        {"empty old", "new", "", true, {"请输入新的密码"}},
        {"empty offline", "", "old", false, {}},
    };
    for (const auto& c : cases) {
        // Set for each row, as a forced state would otherwise carry over from the row before.
        Reachability::force(c.online ? Reachability::Status::WiFi : Reachability::Status::None);
        // The new password is the first argument and the old one the second.
        auto recorder = send([&](Api& a) { a.paymentPasswordEdit(c.newPassword, c.password); });
        EXPECT_EQ(recorder->errors, c.errors) << c.name;
    }
    ASSERT_TRUE(loop().runUntilIdle());
    // Covers all rows at once: none of them may have reached the service.
    EXPECT_TRUE(standin.log().entries().empty());
}

TEST_F(ApiFurtherOperationsTest, QuestionWithoutDataIsAPlainFormPost) {
    storeToken(kToken);
    auto recorder = sendAndWait([](Api& a) {
        // The three numbers are positions counted from 0 for grade, term and subject, and the wire
        // carries each plus one: 8 becomes gradecode 9, 0 becomes xqcode 1 and 4 becomes
        // subjectcode 5. With neither image nor sound the question is still sent and answered.
        a.questionUpload("内容", 8, 0, 4, "U1", "标题", std::nullopt, std::nullopt);
    });
    EXPECT_EQ(recorder->loads.size(), 1u);
    auto entries = standin.log().entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]["files"], json::array());
    EXPECT_EQ(entries[0]["fields"]["gradecode"], "9");
    EXPECT_EQ(entries[0]["fields"]["xqcode"], "1");
    EXPECT_EQ(entries[0]["fields"]["subjectcode"], "5");
}

TEST_F(ApiFurtherOperationsTest, AvatarGoesAsJpegUnderThePngNameAndType) {
    storeToken(kToken);
    std::vector<FilePart> parts;
    // Guards `parts`, which is written by the handler and read by the test, possibly on different
    // threads.
    std::mutex mutex;
    // Registers a handler of its own for this method, because the ordinary log gives only the
    // names of files and not their bytes. It captures the locals by reference, which works because
    // `sendAndWait` returns only when the loop is idle.
    standin.addOperation("User.php", "user.header.upload", [&](const ServiceRequest& request) {
        std::lock_guard lock(mutex);
        parts = request.files;
        return ServiceReply::response({{"result", "ok"}});
    });
    sendAndWait([](Api& a) { a.userAvatarUpload(smallImage()); });
    std::lock_guard lock(mutex);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].filename, "image.png");
    EXPECT_EQ(parts[0].contentType, "image/png");
    // FF D8 FF is how a JPEG begins, while a PNG starts with other bytes. The image was made from
    // PNG data, so it has been encoded again, yet name and type still say PNG.
    EXPECT_EQ(parts[0].content.substr(0, 3), "\xFF\xD8\xFF");
}

TEST_F(ApiFurtherOperationsTest, RequestLabels) {
    storeToken(kToken);
    // The label is set even if nothing is sent, so the test can stay offline and needs no answers.
    // The token is still required, as some labels contain it.
    Reachability::force(Reachability::Status::None);
    struct Case {
        std::function<void(Api&)> call;
        std::string key;
    };
    // Labels are pinned letter by letter. The two mfcg calls share one label, which has no
    // underscore before the first id. Paged lists include page and size, as in `friendTjList_`
    // followed by the token and then _3_5. The label of `followList` holds the token but not the
    // id passed in, so U2 does not show up in it.
    const Case cases[] = {
        {[](Api& a) { a.studySectionProcess("M1", "S2"); }, "section_process_M1_S2"},
        {[](Api& a) { a.studyManFenGuoGuan("M1", "K3"); }, "section_getmfcgM1_K3"},
        {[](Api& a) { a.studySectionGetmfcg("M1", "K3"); }, "section_getmfcgM1_K3"},
        {[](Api& a) { a.feedFriendList("", "", "", "", "", "", 1, 20); }, "feedfriendlist_1_20"},
        {[](Api& a) { a.feedList("", "", "", "", "", "", 2, 20); }, "feedlist_2_20"},
        {[](Api& a) { a.primsgList("", "", "", "", "", "", "", 1, 10); },
         std::string("primsgList_") + kToken + "_1_10"},
        {[](Api& a) { a.friendTjList(3, 5, "", ""); },
         std::string("friendTjList_") + kToken + "_3_5"},
        {[](Api& a) { a.followList("U2"); }, std::string("followList_") + kToken},
        {[](Api& a) { a.schoolQuery("430102"); }, "schoolquery_430102"},
        {[](Api& a) { a.appList(4, 30); }, "applist_4_30"},
    };
    for (const auto& c : cases) {
        // Kept in a variable, unlike in `send`, because the label is read from the object after
        // the call.
        auto api = Api::init(std::make_shared<ApiRecorder>(), "t");
        c.call(*api);
        EXPECT_EQ(api->_key(), c.key);
    }
}

}  // namespace
