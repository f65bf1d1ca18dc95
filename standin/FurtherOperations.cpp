/*
 * Serves a table of script and method pairs that share one way of answering. install registers a
 * handler for each row; on a request the handler passes its row to answer, which checks the token
 * where the row asks for it and then takes the payload seeded under the method name. Of the
 * request's fields answer reads only the token, so the others do not shape the reply, and answer
 * itself stores nothing of what was sent.
 */
#include "standin/FurtherOperations.h"

#include "standin/ChallengeOperations.h"
#include "standin/StandinServer.h"
#include "standin/WireValue.h"

// Only keeps the references; no operation is registered until install runs.
FurtherOperations::FurtherOperations(StandinServer& server, StandinState& state)
    : server_(server), state_(state) {}

// "student.reg", "user.profile", "currentterm.query" and the error record by section are
// answered by the challenge operations, which share their script and method.
const std::vector<FurtherOperations::Operation>& FurtherOperations::operations() {
    // Static because the handlers made by install keep the addresses of these rows. A new row is
    // enough to add an operation: without a seeded payload it answers the plain "ok" result.
    // "school.query" is the one row that asks for no token.
    static const std::vector<Operation> table = {
        {"Tbstudy.php", "study.book", true},
        {"Tbstudy.php", "study.section.extend.ultimate", true},
        {"Tbstudy.php", "study.section.process.getcontent.forpad.cancelorder", true},
        {"Tbstudy.php", "study.section.getknowledge.recordcontent.bybmidandkid", true},
        {"Tbstudy.php", "study.section.getknowledge.recordcount.bybmidandkid", true},
        {"Tbstudy.php", "study.section.getmfcg.extend", true},
        {"TbstudyExtend.php", "save.sj.result", true},
        {"Yctk.php", "yctk.tm.list", true},
        {"StudyAnalysis.php", "get.subject.systemErrorRecord", true},
        {"StudyAnalysis.php", "get.subject.myErrorRecord", true},
        {"StudyAnalysis.php", "get.study.analysis", true},
        {"StudyAnalysis.php", "get.subject.record", true},
        {"StudyAnalysis.php", "get.study.record", true},
        {"QuestionCenter.php", "search.question.extend", true},
        {"QuestionCenter.php", "get.questioninfo", true},
        {"QuestionCenter.php", "get.replyinfo", true},
        {"QuestionCenter.php", "publish.question.extend", true},
        {"QuestionCenter.php", "send.reply", true},
        {"Caiyi.php", "cy.query.new", true},
        {"Caiyi.php", "cy.search.base", true},
        {"Caiyi.php", "cy.search.extend", true},
        {"ZJAlbum.php", "queryUserAlbum", true},
        {"ZJAlbum.php", "getAlbumPhoto", true},
        {"ZJAlbum.php", "getAlbumInfo", true},
        {"ZJAlbum.php", "delUserAlbum", true},
        {"ZJAlbum.php", "addUserAlbum", true},
        {"ZJAlbum.php", "modifyUserAlbum", true},
        {"ZJAlbum.php", "getUserAllAlbum", true},
        {"ZJAlbum.php", "uploadPhoto", true},
        {"ZJDynamic.php", "dynamic.get.friend", true},
        {"ZJDynamic.php", "dynamic.get.appiont.userid", true},
        {"ZJDynamic.php", "reply.get.appiont.dcid", true},
        {"ZJDynamic.php", "dynamic.add.appiont.userid", true},
        {"ZJDynamic.php", "reply.add.appiont.dcid", true},
        {"ZJprivatemsg.php", "privatemsg.get.mine", true},
        {"ZJprivatemsg.php", "privatemsg.send", true},
        {"ZJAttentions.php", "friend.search.extend", true},
        {"ZJAttentions.php", "people.get.tongc", true},
        {"ZJAttentions.php", "friend.search.inmylist", true},
        {"ZJAttentions.php", "friend.add", true},
        {"ZJdiary.php", "diary.get.appiont.userid", true},
        {"ZJdiary.php", "diary.add", true},
        {"ZJdiary.php", "diary.modify", true},
        {"ZJdiary.php", "diary.del", true},
        {"System.php", "school.query", false},
        {"System.php", "message.query", true},
        {"System.php", "message.setread", true},
        {"System.php", "message.del", true},
        {"System.php", "market.list", true},
        {"System.php", "app.help.foripad", true},
        {"User.php", "user.header.get", true},
        {"User.php", "user.profile.edit.withnickname", true},
        {"User.php", "user.header.upload", true},
        {"Account.php", "jf.query", true},
        {"Account.php", "payment.password.edit", true},
        {"Account.php", "wishjf.query", true},
        {"Account.php", "setWishjf", true},
    };
    return table;
}

void FurtherOperations::install() {
    // The loop variable must stay a reference into the table: the lambda captures it by reference,
    // and a copy would be gone once the loop moves on.
    for (const auto& operation : operations())
        server_.addOperation(operation.script, operation.method,
                             [this, &operation](const ServiceRequest& request) {
                                 return answer(operation, request);
                             });
}

ServiceReply FurtherOperations::answer(const Operation& operation,
                                       const ServiceRequest& request) const {
    // The pupil is checked before the seed is looked at, so an unknown one gets the error whether
    // or not the method has a payload.
    if (operation.storedToken && !state_.pupils().byStoredToken(request.field("token")))
        return ServiceReply::error(ChallengeOperations::kUnknownUser);
    const json& seeded = WireValue::member(state_.seed("further"), operation.method);
    // The payload is a copy, which leaves the seed as loaded. A seeded value that is not an
    // object, such as a list, is passed over for the plain result just like an absent one.
    json payload = seeded.is_object() ? seeded : json{{"result", "ok"}};
    // The base URL is asked for at each request, not fixed when install runs.
    return ServiceReply::response(WireValue::substitute(payload, {{"base", server_.baseUrl()}}));
}
