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
const char* const kOffline = "请检查网络连接！";
const char* const kNoToken = "请先登录";

// Sets the field, replacing one of the same name where it stands.
void setField(HttpFields& fields, const std::string& name, const std::string& value) {
    for (auto& field : fields)
        if (field.first == name) {
            field.second = value;
            return;
        }
    fields.emplace_back(name, value);
}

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

std::shared_ptr<Api> Api::init(std::shared_ptr<ApiDelegate> delegate, const std::string& tag,
                               int cache) {
    auto api = std::make_shared<Api>();
    api->set_delegate(std::move(delegate));
    api->set_tag(tag);
    api->set_cache(cache);
    return api;
}

std::shared_ptr<Api> Api::init(std::shared_ptr<ApiDelegate> delegate, int cache) {
    return init(std::move(delegate), std::string(), cache);
}

std::string Api::signature(const std::string& secret, const std::string& imei,
                           const std::string& method, const std::string& timestamp) {
    return md5(secret + "imei" + imei + "method" + method + "source" + kSource + "timestamp" +
               timestamp + "v" + kVersion + secret);
}

std::string Api::timestampText(double secondsSince1970) {
    return std::to_string(std::llround(secondsSince1970));
}

void Api::startRequest(const std::string& script, const std::string& method, HttpFields params) {
    startRequest(script, method, std::move(params), std::nullopt, std::nullopt);
}

void Api::startRequest(const std::string& script, const std::string& method, HttpFields params,
                       const std::optional<std::string>& imageData,
                       const std::optional<std::string>& field) {
    std::vector<HttpFilePart> files;
    if (imageData && field) files.push_back(filePart(*field, "image.png", "image/png", *imageData));
    post(challengeRoot(), script, method, std::move(params), std::move(files));
}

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
    HttpClient client(root,
                      {.maxBodyBytes = Settings::shared().answerByteCap(), .parseJson = true});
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

void Api::callback(const std::shared_ptr<json>& answer) {
    if (!answer || !answer->is_object()) return showError(kBadAnswer);
    if (auto error = answer->find("error"); error != answer->end())
        return showError(error->is_string() ? error->get<std::string>() : Json::write(*error));
    if (_tag_ == "studeid") return showLoaded(*answer);
    auto response = answer->find("response");
    showLoaded(response == answer->end() ? json() : *response);
}

void Api::showLoaded(const json& payload) {
    if (!_delegate_) return;
    _delegate_->loaded(payload, _tag_);
    if (auto* plain = dynamic_cast<ApiPayloadDelegate*>(_delegate_.get())) plain->loaded(payload);
}

void Api::showError(const std::string& message) {
    if (auto* tagged = dynamic_cast<ApiTaggedErrorDelegate*>(_delegate_.get()))
        return tagged->error(message, _tag_);
    if (auto* plain = dynamic_cast<ApiErrorDelegate*>(_delegate_.get())) plain->error(message);
}

std::optional<std::string> Api::getToken() {
    auto token = UserDefaults::standard().string("studeid");
    if (!token) showError(kNoToken);
    return token;
}

bool Api::isReachability() {
    return Reachability::currentStatus() != Reachability::Status::None;
}

std::string Api::macaddress() {
    return DeviceIdentifiers::macAddress();
}

std::vector<Text::Range> Api::rangesOfString(const std::string& pattern, const std::string& text) {
    return Text::rangesOf(pattern, text);
}

void Api::send(const ApiOperation& operation, const std::string& identity,
               const std::vector<std::string>& values) {
    HttpFields fields;
    if (operation.identity == ApiOperation::Identity::StoredToken) {
        auto token = getToken();
        if (!token) return;
        fields.emplace_back(operation.identityField, *token);
    }
    if (!isReachability()) {
        if (operation.reportsOffline) showError(kOffline);
        return;
    }
    if (operation.identity == ApiOperation::Identity::Explicit)
        fields.emplace_back(operation.identityField, identity);
    for (size_t i = 0; i < operation.fields.size() && i < values.size(); ++i)
        fields.emplace_back(operation.fields[i], values[i]);
    for (const auto& [name, value] : operation.fixedFields) fields.emplace_back(name, value);
    startRequest(operation.script, operation.method, std::move(fields));
}

namespace {
std::string number(int value) {
    return std::to_string(value);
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
void Api::qw_getPaperScoreByPidAfterTest(const std::string& pid, const std::string& userid) {
    send(ApiOperation::getPaperScoreByPidAfterTest, userid, {pid});
}
void Api::qw_getPaperScoreByPidAfterTest(const std::string& pid, const std::string& seqid,
                                         const std::string& userid) {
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
void Api::userLogin(const std::string& account, const std::string& password) {
    send(isPlatformAccount(account) ? ApiOperation::loginBySingleSignOn
                                    : ApiOperation::loginByStudyNumber,
         account, {password});
}
bool Api::isPlatformAccount(const std::string& account) {
    return Text::length(account) <= 11;
}
void Api::areaQuery(const std::string& parent, const std::string& type) {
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
