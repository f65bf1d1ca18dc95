#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/foundation/Property.h"
#include "platform/foundation/Text.h"
#include "platform/net/HttpRequest.h"
#include "service/ApiDelegate.h"
#include "service/ApiOperation.h"

// One request to the challenge service: made with a delegate and a tag, given exactly one
// operation, answered at most once on the main thread. The request keeps itself and its
// delegate alive until the outcome is delivered.
class Api : public std::enable_shared_from_this<Api> {
  public:
    QW_PROPERTY(std::shared_ptr<ApiDelegate>, _delegate, set_delegate)
    QW_PROPERTY(std::string, _tag, set_tag)
    QW_PROPERTY(std::string, _key, set_key)
    QW_PROPERTY(int, _cache, set_cache)
    QW_PROPERTY(std::shared_ptr<void>, extra, setExtra)

    static std::shared_ptr<Api> init(std::shared_ptr<ApiDelegate> delegate, const std::string& tag,
                                     int cache = 0);
    static std::shared_ptr<Api> init(std::shared_ptr<ApiDelegate> delegate, int cache = 0);

    // The request builder: a signed form post, or a multipart post with one image part when
    // both the data and its field name are given.
    void startRequest(const std::string& script, const std::string& method, HttpFields params);
    void startRequest(const std::string& script, const std::string& method, HttpFields params,
                      const std::optional<std::string>& imageData,
                      const std::optional<std::string>& field);
    // The upload variant, always on the primary service root.
    void startRequest(const std::string& script, const std::string& method, HttpFields params,
                      const std::optional<std::string>& imageData,
                      const std::optional<std::string>& imageField,
                      const std::optional<std::string>& audioData,
                      const std::optional<std::string>& audioField);

    // Delivers a successful answer as the network thread parsed it (null when it was not
    // JSON): its error, its "response" or, for "studeid", the whole of it.
    void callback(const std::shared_ptr<json>& answer);

    // The stored token, or nothing after reporting "请先登录".
    std::optional<std::string> getToken();
    static bool isReachability();
    static std::string macaddress();
    static std::vector<Text::Range> rangesOfString(const std::string& pattern,
                                                   const std::string& text);

    // The signed text's digest over the fixed fields.
    static std::string signature(const std::string& secret, const std::string& imei,
                                 const std::string& method, const std::string& timestamp);
    // Seconds since 1970, rounded half away from zero.
    static std::string timestampText(double secondsSince1970);

    // The operations the screens send.
    void getUserStarLevel(const std::string& userid);
    void getNumOfChallengeUsers();
    void qw_userProfile(const std::string& userid);
    void qw_userTerm(const std::string& userid);
    void qw_studyBook(int type, int version, int grade, int term, const std::string& userid);
    void qw_studySection(const std::string& bookid, const std::string& userid);
    void qw_getStarChart(const std::string& userid);
    void qw_getPaperScoreByPid(const std::string& userid, const std::string& pid);
    void qw_getTotalScoreByBookId(const std::string& userid, const std::string& bookid);
    void qw_getExamQuestionInfo(const std::string& pid);
    void qw_getPaperScoreByPidAfterTest(const std::string& pid, const std::string& userid);
    void qw_getPaperScoreByPidAfterTest(const std::string& pid, const std::string& seqid,
                                        const std::string& userid);
    void qw_attendChallenge(const std::string& gradecode, const std::string& userid);
    void qw_checkIsAttendChallenge(const std::string& userid);
    void qw_studySaveSjResult(const std::string& bmid, const std::string& psid,
                              const std::string& result, const std::string& pid,
                              const std::string& type, const std::string& utime,
                              const std::string& stime, const std::string& userid);
    void qw_studySaveCTZZSjResult(const std::string& bmid, const std::string& psid,
                                  const std::string& result, const std::string& pid,
                                  const std::string& type, const std::string& utime,
                                  const std::string& seqid, const std::string& userid);
    void qw_getReplayExamQuestionInfo(const std::string& pid, const std::string& userid);
    void qw_studyAnalysis(const std::string& bmid, const std::string& psid,
                          const std::string& userid, const std::string& seqid,
                          const std::string& pid);
    void userLogin(const std::string& account, const std::string& password);
    // Whether userLogin takes the account, as given, for a learning-platform account (up to 11
    // characters) rather than a study number; a requester reads the answer the same way.
    static bool isPlatformAccount(const std::string& account);
    void areaQuery(const std::string& parent, const std::string& type);
    void studeid(const std::string& areacode);
    void userToken(const std::string& account, const std::string& password,
                   const std::string& areaid, const std::string& gradeid,
                   const std::string& classcode, const std::string& uname, const std::string& sex,
                   const std::string& mobile);
    void studySaveStResult(const std::string& bmid, const std::string& result,
                           const std::string& type);
    void vod(const std::string& vodid, const std::string& type);
    void getVideoURL(const std::string& vodid);
    void jxtuser(const std::string& jxtcode);
    void nicknameModify(const std::string& nickname, const std::string& mobile);
    void zxfkinfomation(const std::string& text);

  private:
    // Checks the preconditions of the operation and sends it; `identity` is the explicit user id
    // or account, and `values` the own fields in the operation's order.
    void send(const ApiOperation& operation, const std::string& identity,
              const std::vector<std::string>& values);
    void post(const std::string& root, const std::string& script, const std::string& method,
              HttpFields params, std::vector<HttpFilePart> files);
    void showLoaded(const json& payload);
    void showError(const std::string& message);
};
