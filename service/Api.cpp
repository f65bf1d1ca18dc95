#include "service/Api.h"

#include <cmath>

#include "app/AppDelegate.h"
#include "app/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WallClock.h"
#include "platform/net/DeviceIdentifiers.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"
#include "util/StringUtils.h"

namespace {

const char* const kVersion = "1.1.0";
const char* const kSource = "iPhone";
const char* const kHttpFailure = "服务器连接超时, 请检查网络";
const char* const kBadAnswer = "返回格式有误";
const char* const kNoToken = "请先登录";

// Sets the field, replacing one of the same name where it stands.
void setField(HttpFields& fields, const std::string& name, const std::string& value) {
    // Stops at the first match, so a list that already held the name twice would keep its second
    // entry. A name not found is appended, which leaves the order of the existing fields as it
    // was.
    for (auto& field : fields)
        if (field.first == name) {
            field.second = value;
            return;
        }
    fields.emplace_back(name, value);
}

// Gives the root for posts with no file or a single image file. It is worked out anew for each
// such request, so a change of the application's free-traffic state takes effect with the next
// one.
std::string challengeRoot() {
    auto app = AppDelegate::shared();
    // Without a running application the launch value holds: the free-traffic root.
    bool freeTraffic = !app || app->isFreeTraffic() > 0;
    auto& settings = Settings::shared();
    return freeTraffic ? settings.freeTrafficServiceRoot : settings.primaryServiceRoot;
}

HttpFilePart filePart(const std::string& name, const std::string& fileName,
                      const std::string& contentType, const std::string& bytes) {
    return {name, fileName, contentType, bytes};
}

}  // namespace

// The object is made in a shared_ptr because post calls shared_from_this, which throws on an Api
// that no shared_ptr owns. The request keeps the delegate through this object, so a delegate can
// stay alive until the answer has come.
std::shared_ptr<Api> Api::init(std::shared_ptr<ApiDelegate> delegate, const std::string& tag,
                               int cache) {
    auto api = std::make_shared<Api>();
    api->set_delegate(std::move(delegate));
    api->set_tag(tag);
    api->set_cache(cache);
    return api;
}

// Leaves the tag empty, for a delegate that does not need to tell its requests apart.
std::shared_ptr<Api> Api::init(std::shared_ptr<ApiDelegate> delegate, int cache) {
    return init(std::move(delegate), std::string(), cache);
}

// The text is name and value pairs in alphabetical order of the names, without separators, between
// two copies of the secret. With imei "a", method "m" and timestamp "5" the middle part reads
// "imeiamethodmsourceiPhonetimestamp5v1.1.0". The operation's own fields are not in it, so adding
// one needs no change here, while changing the order or a name changes the digest.
std::string Api::signature(const std::string& secret, const std::string& imei,
                           const std::string& method, const std::string& timestamp) {
    return md5(secret + "imei" + imei + "method" + method + "source" + kSource + "timestamp" +
               timestamp + "v" + kVersion + secret);
}

// Rounds to the nearest whole second, halves upwards for positive times: 1000.5 gives "1001".
// Going through an integer also avoids the six decimals that std::to_string would write for a
// double.
std::string Api::timestampText(double secondsSince1970) {
    return std::to_string(std::llround(secondsSince1970));
}

// The form without files: two absent values lead the next overload to an empty file list, and so
// to a plain form post.
void Api::startRequest(const std::string& script, const std::string& method, HttpFields params) {
    startRequest(script, method, std::move(params), std::nullopt, std::nullopt);
}

// Takes one optional image and posts to the root that challengeRoot picks. The bytes and the field
// name must both be present; if either is absent the request still goes out, with no file.
void Api::startRequest(const std::string& script, const std::string& method, HttpFields params,
                       const std::optional<std::string>& imageData,
                       const std::optional<std::string>& field) {
    std::vector<HttpFilePart> files;
    if (imageData && field) files.push_back(filePart(*field, "image.png", "image/png", *imageData));
    post(challengeRoot(), script, method, std::move(params), std::move(files));
}

// Takes an image and a recording independently of each other, so either, both or neither may be
// sent. Unlike the shorter overloads it goes to the primary root whatever the free-traffic state.
// Here the bytes alone decide whether a part is added; an absent field name becomes an empty one.
void Api::startRequest(const std::string& script, const std::string& method, HttpFields params,
                       const std::optional<std::string>& imageData,
                       const std::optional<std::string>& imageField,
                       const std::optional<std::string>& audioData,
                       const std::optional<std::string>& audioField) {
    std::vector<HttpFilePart> files;
    if (imageData)
        files.push_back(filePart(imageField.value_or(""), "image.png", "image/png", *imageData));
    if (audioData)
        files.push_back(filePart(audioField.value_or(""), "audio.mp3", "audio/mp3", *audioData));
    post(Settings::shared().primaryServiceRoot, script, method, std::move(params),
         std::move(files));
}

void Api::post(const std::string& root, const std::string& script, const std::string& method,
               HttpFields params, std::vector<HttpFilePart> files) {
    // The answer is parsed on the network thread, within the settings' cap.
    HttpClient client(root, {.maxBodyBytes = Settings::shared().answerByteCap(),
                             .parseJson = true,
                             .decodeText = true});
    std::string imei = macaddress();
    std::string timestamp = timestampText(WallClock::now());
    std::string sign = signature(Settings::shared().signingSecret, imei, method, timestamp);
    setField(params, "method", method);
    setField(params, "timestamp", timestamp);
    setField(params, "imei", imei);
    setField(params, "v", kVersion);
    setField(params, "source", kSource);
    setField(params, "sign", sign);
    std::string path = "/mobservice/" + script;
    auto self = shared_from_this();
    auto success = [self](const HttpResponse& response) { self->callback(response.parsed); };
    auto failure = [self](const HttpResponse&) { self->showError(kHttpFailure); };
    if (files.empty())
        client.postForm(path, std::move(params), success, failure);
    else
        client.postMultipart(path, std::move(params), std::move(files), success, failure);
}

// Sorts an answer into error or payload, in a fixed order: unusable JSON first, then an "error"
// member, then the payload. An answer holding both "error" and "response" counts as an error, and
// its response is dropped.
void Api::callback(const std::shared_ptr<json>& answer) {
    // A null pointer stands for a body that gave no parsed JSON. An array or a bare value is
    // refused as well, since the lookups below need an object.
    if (!answer || !answer->is_object()) return showError(kBadAnswer);
    // The mere presence of the member counts, even with a null value. A string is shown as it is
    // and other kinds in their JSON text, so {"error":{"code":5}} shows {"code":5}.
    if (auto error = answer->find("error"); error != answer->end())
        return showError(error->is_string() ? error->get<std::string>() : Json::write(*error));
    // The answer is this request's alone: its payload is moved on, not copied.
    if (_tag_ == "studeid") return showLoaded(std::move(*answer));
    // Other tags get only the "response" member. When it is missing the delegate is still called,
    // with a null payload, so receivers must be ready for null: {"ok":1} arrives as null.
    auto response = answer->find("response");
    showLoaded(response == answer->end() ? json() : std::move(*response));
}

// Delivers to the delegate by the interfaces it implements. A taking delegate receives the payload
// by move and nothing else, which is why that branch must return: the payload may be emptied by
// then. Others get the tagged call first and, if they also implement the plain interface, a second
// call with the same payload.
void Api::showLoaded(json&& payload) {
    if (!_delegate_) return;
    if (auto* taking = dynamic_cast<ApiTakingDelegate*>(_delegate_.get()))
        return taking->taken(std::move(payload), _tag_);
    _delegate_->loaded(payload, _tag_);
    if (auto* plain = dynamic_cast<ApiPayloadDelegate*>(_delegate_.get())) plain->loaded(payload);
}

// A delegate with the tagged error interface gets that call alone, even if it has the plain one
// too. With no delegate, or one with neither interface, both casts give null and the message is
// dropped silently.
void Api::showError(const std::string& message) {
    if (auto* tagged = dynamic_cast<ApiTaggedErrorDelegate*>(_delegate_.get()))
        return tagged->error(message, _tag_);
    if (auto* plain = dynamic_cast<ApiErrorDelegate*>(_delegate_.get())) plain->error(message);
}

// Reports the missing sign-in itself, so a caller that gets nothing has only to stop. A stored
// empty string counts as a token; only an absent entry is an error.
std::optional<std::string> Api::getToken() {
    auto token = UserDefaults::standard().string("studeid");
    if (!token) showError(kNoToken);
    return token;
}

bool Api::isReachability() {
    return Reachability::currentStatus() != Reachability::Status::None;
}

// The value post sends, and signs, under the name "imei".
std::string Api::macaddress() {
    return DeviceIdentifiers::macAddress();
}

std::vector<Text::Range> Api::rangesOfString(const std::string& pattern, const std::string& text) {
    return Text::rangesOf(pattern, text);
}

std::optional<HttpFields> Api::prepare(const ApiOperation& operation, const std::string& identity,
                                       const std::vector<std::string>& values) {
    HttpFields fields;
    if (operation.identity == ApiOperation::Identity::StoredToken) {
        auto token = getToken();
        if (!token) return std::nullopt;
        fields.emplace_back(operation.identityField, *token);
    }
    if (!isReachability()) {
        if (operation.reportsOffline) showError(Api::kOfflineMessage);
        return std::nullopt;
    }
    if (operation.emptyArgumentMessage)
        for (const auto& value : values)
            if (value.empty()) {
                showError(operation.emptyArgumentMessage);
                return std::nullopt;
            }
    if (operation.identity == ApiOperation::Identity::Explicit)
        fields.emplace_back(operation.identityField, identity);
    size_t next = 0;
    for (const auto& field : operation.fields) {
        if (field.fixed)
            fields.emplace_back(field.name, field.fixed);
        else if (next < values.size())
            fields.emplace_back(field.name, values[next++]);
    }
    return fields;
}

// The common path for requests without files. When prepare returns nothing, no request starts, and
// any message has already gone to the delegate before this call returns.
void Api::send(const ApiOperation& operation, const std::string& identity,
               const std::vector<std::string>& values) {
    if (auto fields = prepare(operation, identity, values))
        startRequest(operation.script, operation.method, std::move(*fields));
}

namespace {
std::string number(int value) {
    return std::to_string(value);
}
// The stored token as request labels carry it, without asking for a sign-in.
std::string storedToken() {
    // Unlike getToken this reports nothing when the entry is absent. Labels are built before send,
    // which makes its own sign-in check; using getToken here could show the same message twice.
    return UserDefaults::standard().string("studeid").value_or("");
}
}  // namespace

void Api::getUserStarLevel(const std::string& userid) {
    send(ApiOperation::getUserStarLevel, userid, {});
}
void Api::getNumOfChallengeUsers() {
    send(ApiOperation::getNumOfChallengeUsers, "", {});
}
void Api::qw_userProfile(const std::string& userid) {
    send(ApiOperation::userProfile, userid, {});
}
void Api::qw_userTerm(const std::string& userid) {
    send(ApiOperation::userTerm, userid, {});
}
void Api::qw_studyBook(int type, int version, int grade, int term, const std::string& userid) {
    // The type is the first argument but the last value, as the operation's table, not the
    // signature above, sets the order.
    send(ApiOperation::studyBook, userid,
         {number(version), number(grade), number(term), number(type)});
}
void Api::qw_studySection(const std::string& bookid, const std::string& userid) {
    send(ApiOperation::studySection, userid, {bookid});
}
void Api::qw_getStarChart(const std::string& userid) {
    send(ApiOperation::getStarChart, userid, {});
}
void Api::qw_getPaperScoreByPid(const std::string& userid, const std::string& pid) {
    send(ApiOperation::getPaperScoreByPid, userid, {pid});
}
void Api::qw_getTotalScoreByBookId(const std::string& userid, const std::string& bookid) {
    send(ApiOperation::getTotalScoreByBookId, userid, {bookid});
}
void Api::qw_getExamQuestionInfo(const std::string& pid) {
    send(ApiOperation::getExamQuestionInfo, "", {pid});
}
// The user id comes last here and first in qw_getPaperScoreByPid. Both ids are strings, so a
// swapped call compiles without complaint.
void Api::qw_getPaperScoreByPidAfterTest(const std::string& pid, const std::string& userid) {
    send(ApiOperation::getPaperScoreByPidAfterTest, userid, {pid});
}
void Api::qw_getPaperScoreByPidAfterTest(const std::string& pid, const std::string& seqid,
                                         const std::string& userid) {
    // The overload with seqid uses an operation of its own, since one table cannot leave out a
    // field in its middle or tell which value is missing.
    send(ApiOperation::getPaperScoreByPidAndSeqidAfterTest, userid, {pid, seqid});
}
void Api::qw_attendChallenge(const std::string& gradecode, const std::string& userid) {
    send(ApiOperation::attendChallenge, userid, {gradecode});
}
void Api::qw_checkIsAttendChallenge(const std::string& userid) {
    send(ApiOperation::checkIsAttendChallenge, userid, {});
}
void Api::qw_studySaveSjResult(const std::string& bmid, const std::string& psid,
                               const std::string& result, const std::string& pid,
                               const std::string& type, const std::string& utime,
                               const std::string& stime, const std::string& userid) {
    send(ApiOperation::studySaveSjResult, userid, {bmid, psid, result, pid, type, utime, stime});
}
void Api::qw_studySaveCTZZSjResult(const std::string& bmid, const std::string& psid,
                                   const std::string& result, const std::string& pid,
                                   const std::string& type, const std::string& utime,
                                   const std::string& seqid, const std::string& userid) {
    // Differs from qw_studySaveSjResult in the operation and in the last value, which is seqid
    // here and stime there. The argument types are the same, so the compiler cannot tell one from
    // the other.
    send(ApiOperation::studySaveCTZZSjResult, userid,
         {bmid, psid, result, pid, type, utime, seqid});
}
void Api::qw_getReplayExamQuestionInfo(const std::string& pid, const std::string& userid) {
    send(ApiOperation::getReplayExamQuestionInfo, userid, {pid});
}
void Api::qw_studyAnalysis(const std::string& bmid, const std::string& psid,
                           const std::string& userid, const std::string& seqid,
                           const std::string& pid) {
    send(ApiOperation::studyAnalysis, userid, {bmid, psid, seqid, pid});
}
// The length of the account picks the sign-in operation. The account travels as the identity and
// the password as the only value, so an empty-argument check can catch an empty password but not
// an empty account.
void Api::userLogin(const std::string& account, const std::string& password) {
    send(isPlatformAccount(account) ? ApiOperation::loginBySingleSignOn
                                    : ApiOperation::loginByStudyNumber,
         account, {password});
}
bool Api::isPlatformAccount(const std::string& account) {
    // The limit is inclusive: a length of 11 goes to single sign-on, 12 to the study number
    // sign-in. An empty account has length 0 and also takes the first way.
    return Text::length(account) <= 11;
}
void Api::areaQuery(const std::string& parent, const std::string& type) {
    // The type goes into the key alone, and the service receives just the parent. For parent "11"
    // and type "2" the key is "areaQuery_11_2". The key is set even if send then stops at a check.
    set_key("areaQuery_" + parent + "_" + type);
    send(ApiOperation::areaQuery, "", {parent});
}
void Api::studeid(const std::string& areacode) {
    send(ApiOperation::defaultStudyNumber, "", {areacode});
}
void Api::userToken(const std::string& account, const std::string& password,
                    const std::string& areaid, const std::string& gradeid,
                    const std::string& classcode, const std::string& uname, const std::string& sex,
                    const std::string& mobile) {
    // The values end with mobile before sex, the reverse of the parameter order. Both are strings,
    // so lining them up with the signature would compile and send each under the other's name.
    send(ApiOperation::studentRegister, account,
         {password, areaid, gradeid, classcode, uname, mobile, sex});
}
void Api::studySaveStResult(const std::string& bmid, const std::string& result,
                            const std::string& type) {
    send(ApiOperation::studySaveStResult, "", {bmid, result, type});
}
void Api::vod(const std::string& vodid, const std::string& type) {
    send(ApiOperation::vod, "", {vodid, type});
}
void Api::getVideoURL(const std::string& vodid) {
    send(ApiOperation::getVideoURL, "", {vodid});
}
void Api::jxtuser(const std::string& jxtcode) {
    send(ApiOperation::jxtuser, "", {jxtcode});
}
void Api::nicknameModify(const std::string& nickname, const std::string& mobile) {
    send(ApiOperation::nicknameModify, "", {nickname, mobile});
}
void Api::zxfkinfomation(const std::string& text) {
    send(ApiOperation::feedback, "", {text});
}

void Api::userToken(const std::string& account, const std::string& password,
                    const std::string& areaid, const std::string& gradeid,
                    const std::string& classcode, const std::string& uname, const std::string& sex,
                    const std::string& mobile, const std::string& jxtcode) {
    // The same value order as the overload without a code, with jxtcode added at the end and a
    // different operation whose table has room for it.
    send(ApiOperation::studentRegisterWithCode, account,
         {password, areaid, gradeid, classcode, uname, mobile, sex, jxtcode});
}
void Api::studyBook(int type, int version, int grade, int term) {
    send(ApiOperation::studyBookByToken, "",
         {number(version), number(grade), number(term), number(type)});
}
void Api::studySection(const std::string& bkid, const std::string& /*vsno*/) {
    send(ApiOperation::studySectionByToken, "", {bkid});
}
void Api::studySectionProcess(const std::string& bmid, const std::string& psid) {
    set_key("section_process_" + bmid + "_" + psid);
    send(ApiOperation::studySectionProcess, "", {bmid, psid});
}
void Api::studyRecord(const std::string& bmid, const std::string& kid) {
    send(ApiOperation::studyRecord, "", {bmid, kid});
}
void Api::studyManFenGuoGuan(const std::string& bmid, const std::string& kid) {
    set_key("section_getmfcg" + bmid + "_" + kid);
    send(ApiOperation::studyManFenGuoGuan, "", {bmid, kid});
}
void Api::studySectionGetmfcg(const std::string& bmid, const std::string& kid) {
    set_key("section_getmfcg" + bmid + "_" + kid);
    send(ApiOperation::studySectionGetmfcg, "", {bmid, kid});
}
void Api::studySaveSjResult(const std::string& bmid, const std::string& psid,
                            const std::string& result, const std::string& pid,
                            const std::string& type, const std::string& utime,
                            const std::string& stime) {
    send(ApiOperation::studySaveSjResultByToken, "", {bmid, psid, result, pid, type, utime, stime});
}
void Api::yctkTmList(const std::string& pid, const std::string& bmid, int page, int size) {
    send(ApiOperation::yctkTmList, "", {pid, bmid, number(page), number(size)});
}
void Api::studyAnalysis(const std::string& bmid, const std::string& psid) {
    send(ApiOperation::studyAnalysisByToken, "", {bmid, psid});
}
void Api::getSubjectSystemErrorRecord(const std::string& gradecode, const std::string& subjectcode,
                                      const std::string& term, const std::string& unit,
                                      const std::string& order) {
    // The term moves ahead of the subject here, while getStudyAnalysis and getStudyRecord keep the
    // subject first. Each list belongs to its own operation and cannot be copied from one to
    // another.
    send(ApiOperation::getSubjectSystemErrorRecord, "",
         {gradecode, term, subjectcode, unit, order});
}
void Api::getSubjectMyErrorRecord(const std::string& gradecode, const std::string& subjectcode,
                                  const std::string& term, const std::string& unit) {
    send(ApiOperation::getSubjectMyErrorRecord, "", {gradecode, term, subjectcode, unit});
}
void Api::getStudyAnalysis(const std::string& gradecode, const std::string& subjectcode,
                           const std::string& term) {
    send(ApiOperation::getStudyAnalysis, "", {gradecode, subjectcode, term});
}
void Api::getSubjectRecord(const std::string& gradecode, const std::string& term) {
    send(ApiOperation::getSubjectRecord, "", {gradecode, term});
}
void Api::getStudyRecord(const std::string& gradecode, const std::string& subjectcode,
                         const std::string& term) {
    send(ApiOperation::getStudyRecord, "", {gradecode, subjectcode, term});
}
void Api::question(int page, int size, const std::string& key_questype,
                   const std::string& key_gradecode, const std::string& key_xqcode,
                   const std::string& key_subjectcode, const std::string& key_unitcode,
                   const std::string& key_title, const std::string& key_content,
                   const std::string& searchMyQus) {
    // The paging numbers come first in the signature but last in the values. The caiyi searches do
    // the same, whereas the feed and message lists send them first or alone.
    send(ApiOperation::question, "",
         {key_questype, key_gradecode, key_xqcode, key_subjectcode, key_unitcode, key_title,
          key_content, searchMyQus, number(page), number(size)});
}
void Api::questioninfo(const std::string& askid) {
    send(ApiOperation::questioninfo, "", {askid});
}
void Api::questionReply(const std::string& askid, int page, int pageSize) {
    send(ApiOperation::questionReply, "", {askid, number(page), number(pageSize)});
}
void Api::myReplay(const std::string& askid, const std::string& content) {
    send(ApiOperation::myReplay, "", {askid, content});
}
void Api::caiyi(int page, int size) {
    send(ApiOperation::caiyi, "", {number(page), number(size)});
}
void Api::caiyi(int page, int size, const std::string& keyWord) {
    send(ApiOperation::caiyiSearch, "", {keyWord, number(page), number(size)});
}
void Api::caiyi(int page, int size, const std::string& key_worksname,
                const std::string& key_authorname, const std::string& key_school,
                const std::string& key_grade, const std::string& key_talenttype) {
    // Three operations stand behind the name caiyi, chosen by the number of arguments: plain
    // paging, one keyword, or five separate filters. Filters left empty are still passed on as
    // empty values.
    send(ApiOperation::caiyiSearchExtended, "",
         {key_worksname, key_authorname, key_school, key_grade, key_talenttype, number(page),
          number(size)});
}
void Api::photoList(int pageindex, int splitnum) {
    send(ApiOperation::photoList, "", {number(pageindex), number(splitnum)});
}
void Api::lookPhotos(const std::string& aid) {
    send(ApiOperation::lookPhotos, "", {aid});
}
void Api::photoInfo(const std::string& aid) {
    send(ApiOperation::photoInfo, "", {aid});
}
void Api::photoDel(const std::string& aid) {
    send(ApiOperation::photoDel, "", {aid});
}
void Api::photoAdd(const std::string& aname, const std::string& photoType,
                   const std::string& acomment, const std::string& isPublic,
                   const std::string& aPass) {
    send(ApiOperation::photoAdd, "", {aname, photoType, acomment, isPublic, aPass});
}
void Api::photoModify(const std::string& aid, const std::string& photoName,
                      const std::string& photoType, const std::string& acomment,
                      const std::string& isPublic, const std::string& aPass) {
    send(ApiOperation::photoModify, "", {aid, photoName, photoType, acomment, isPublic, aPass});
}
void Api::allPhotos() {
    send(ApiOperation::allPhotos, "", {});
}
void Api::feedFriendList(const std::string& /*userid*/, const std::string& /*typecode*/,
                         const std::string& /*ismedia*/, const std::string& /*objid*/,
                         const std::string& /*ispub*/, const std::string& /*srcid*/, int page,
                         int size) {
    // The six unnamed parameters are accepted but not sent; only the page and its size reach the
    // service and the key. Page 2 of size 10 gives "feedfriendlist_2_10".
    set_key("feedfriendlist_" + number(page) + "_" + number(size));
    send(ApiOperation::feedFriendList, "", {number(page), number(size)});
}
void Api::feedList(const std::string& /*userid*/, const std::string& /*typecode*/,
                   const std::string& /*ismedia*/, const std::string& /*objid*/,
                   const std::string& /*ispub*/, const std::string& /*srcid*/, int page, int size) {
    set_key("feedlist_" + number(page) + "_" + number(size));
    send(ApiOperation::feedList, "", {number(page), number(size)});
}
void Api::commentList(const std::string& dcid, int page, int size) {
    send(ApiOperation::commentList, "", {dcid, number(page), number(size)});
}
void Api::feedFaBiao(const std::string& content, const std::string& dctype,
                     const std::string& src) {
    send(ApiOperation::feedFaBiao, "", {content, dctype, src});
}
void Api::feedReplay(const std::string& dcid, const std::string& content, const std::string& src) {
    send(ApiOperation::feedReplay, "", {dcid, content, src});
}
void Api::primsgList(const std::string& /*suserid*/, const std::string& /*snickname*/,
                     const std::string& /*rnickname*/, const std::string& stype,
                     const std::string& rstuacc, const std::string& /*isread*/,
                     const std::string& /*srcid*/, int page, int size) {
    // The token keeps one user's key apart from another's. Without a sign-in it is empty, so page
    // 1 of size 20 gives "primsgList__1_20", and send then makes its own checks.
    set_key("primsgList_" + storedToken() + "_" + number(page) + "_" + number(size));
    send(ApiOperation::primsgList, "", {number(page), number(size), stype, rstuacc});
}
void Api::primsgSend(const std::string& content, const std::string& snickname,
                     const std::string& ruserid, const std::string& stype) {
    // The receiver goes first in the values although it is the third argument, and the content
    // goes last although it is the first.
    send(ApiOperation::primsgSend, "", {ruserid, snickname, stype, content});
}
void Api::friendSearch(const std::string& nickname, const std::string& province,
                       const std::string& city, const std::string& area, const std::string& school,
                       const std::string& grade, const std::string& myClass, int pageindex,
                       int splitnum) {
    set_key("friendTjList_" + storedToken() + "_" + number(pageindex) + "_" + number(splitnum));
    send(ApiOperation::friendSearch, "",
         {nickname, province, city, area, school, grade, myClass, number(pageindex),
          number(splitnum)});
}
void Api::friendTjList(int page, int size, const std::string& stype, const std::string& condition) {
    set_key("friendTjList_" + storedToken() + "_" + number(page) + "_" + number(size));
    send(ApiOperation::friendTjList, "", {number(page), number(size), stype, condition});
}
void Api::friendKeySearch(const std::string& keyword, int pageindex, int splitnum) {
    set_key("friendTjList_" + storedToken() + "_" + number(pageindex) + "_" + number(splitnum));
    send(ApiOperation::friendKeySearch, "", {keyword, number(pageindex), number(splitnum)});
}
void Api::followList(const std::string& auserid) {
    set_key("followList_" + storedToken());
    send(ApiOperation::followList, "", {auserid});
}
void Api::diaryList(int pageindex, int splitnum, const std::string& stype,
                    const std::string& condition) {
    send(ApiOperation::diaryList, "", {number(pageindex), number(splitnum), stype, condition});
}
void Api::diaryAdd(const std::string& dtitle, const std::string& dcontent,
                   const std::string& otherinfo) {
    send(ApiOperation::diaryAdd, "", {dtitle, dcontent, otherinfo});
}
void Api::diaryModify(const std::string& diaryId, const std::string& diaryTitle,
                      const std::string& diaryContent) {
    send(ApiOperation::diaryModify, "", {diaryId, diaryTitle, diaryContent});
}
void Api::diaryDelete(const std::string& diaryId) {
    send(ApiOperation::diaryDelete, "", {diaryId});
}
void Api::schoolQuery(const std::string& area) {
    set_key("schoolquery_" + area);
    send(ApiOperation::schoolQuery, "", {area});
}
void Api::userTerm() {
    send(ApiOperation::userTermByToken, "", {});
}
void Api::message(int page, int size) {
    send(ApiOperation::message, "", {number(page), number(size)});
}
void Api::messageType(const std::string& msgid) {
    send(ApiOperation::messageType, "", {msgid});
}
void Api::delMessage(const std::string& msgid) {
    send(ApiOperation::delMessage, "", {msgid});
}
void Api::appList(int page, int size) {
    set_key("applist_" + number(page) + "_" + number(size));
    send(ApiOperation::appList, "", {});
}
void Api::chargeManage(const std::string& pwd) {
    send(ApiOperation::chargeManage, "", {pwd});
}
void Api::userProfile() {
    send(ApiOperation::userProfileByToken, "", {});
}
void Api::userAvatar() {
    send(ApiOperation::userAvatar, "", {});
}
void Api::userProfileEdit(const std::string& area, const std::string& schid,
                          const std::string& gradeid, const std::string& classcode,
                          const std::string& uname, const std::string& sex,
                          const std::string& mobile, const std::string& address,
                          const std::string& birthday, const std::string& postcode,
                          const std::string& email, const std::string& nickname) {
    // The nickname is the last argument but is sent directly after uname. With twelve values of
    // one type, a slip in this list shifts the later fields without any compile error.
    send(ApiOperation::userProfileEdit, "",
         {area, schid, gradeid, classcode, uname, nickname, sex, mobile, address, birthday,
          postcode, email});
}
void Api::userPayAccount() {
    send(ApiOperation::userPayAccount, "", {});
}
void Api::paymentPasswordEdit(const std::string& newPassword, const std::string& password) {
    // The signature takes the new password first, the values the current one first. The two are
    // turned round on purpose of the table's order, so keep them crossed.
    send(ApiOperation::paymentPasswordEdit, "", {password, newPassword});
}
void Api::getWishJF() {
    send(ApiOperation::getWishJF, "", {});
}
void Api::setWishJF(const std::string& wjfvalue, const std::string& wjContent) {
    send(ApiOperation::setWishJF, "", {wjfvalue, wjContent});
}
// Calls prepare itself instead of send, because send has no way to carry files. The checks and
// messages are the same as for the other operations, and the fields are ready before the files are
// added.
void Api::questionUpload(const std::string& content, int grade, int term, int subject,
                         const std::string& unit, const std::string& title,
                         const std::optional<std::string>& imageData,
                         const std::optional<std::string>& audioData) {
    const auto& operation = ApiOperation::questionUpload;
    auto fields =
        prepare(operation, "",
                {number(grade + 1), number(subject + 1), number(term + 1), unit, title, content});
    if (!fields) return;
    // Passing both files selects the overload that posts to the primary root. The field names are
    // given even when a file is absent; the missing bytes alone keep that part out.
    startRequest(operation.script, operation.method, std::move(*fields), imageData, "image",
                 audioData, "audio");
}
// Uses the single-file overload, so it follows the free-traffic choice of root, unlike
// questionUpload. Without photo data the request still goes out, as a plain form with the album
// id.
void Api::upLoadPhoto(const std::string& aid, const std::optional<std::string>& photoFile) {
    const auto& operation = ApiOperation::upLoadPhoto;
    auto fields = prepare(operation, "", {aid});
    if (!fields) return;
    startRequest(operation.script, operation.method, std::move(*fields), photoFile, "file");
}
void Api::userAvatarUpload(const std::shared_ptr<UIImage>& image) {
    const auto& operation = ApiOperation::userAvatarUpload;
    auto fields = prepare(operation, "", {});
    // Leaving here also skips the JPEG encoding, which is done only once the checks have passed.
    // The quality of 0.7 gives up some detail for a smaller upload.
    if (!fields) return;
    // JPEG bytes under the PNG name and type: what the service reads.
    startRequest(operation.script, operation.method, std::move(*fields),
                 UIImageJPEGRepresentation(image, 0.7), "file");
}
