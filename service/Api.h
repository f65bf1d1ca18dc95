#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/foundation/Property.h"
#include "platform/foundation/Text.h"
#include "platform/net/HttpRequest.h"
#include "platform/uikit/UIImage.h"
#include "service/ApiDelegate.h"
#include "service/ApiOperation.h"

// One request to the challenge service: made with a delegate and a tag, given exactly one
// operation, answered at most once on the main thread. The request keeps itself and its
// delegate alive until the outcome is delivered.
class Api : public std::enable_shared_from_this<Api> {
  public:
    // Each entry gives a type, a member name and a setter name. A type with a bare comma, such as
    // std::map<int, int>, would be split into two macro arguments and needs an alias first. The
    // delegate is held by a shared rather than a weak pointer, so this reference counts towards
    // its lifetime. The void pointer of extra still destroys its object correctly, but it forgets
    // the type: a reader must cast back to the exact type that was stored, and nothing checks the
    // cast.
    QW_PROPERTY(std::shared_ptr<ApiDelegate>, _delegate, set_delegate)
    QW_PROPERTY(std::string, _tag, set_tag)
    QW_PROPERTY(std::string, _key, set_key)
    QW_PROPERTY(int, _cache, set_cache)
    QW_PROPERTY(std::shared_ptr<void>, extra, setExtra)

    static std::shared_ptr<Api> init(std::shared_ptr<ApiDelegate> delegate, const std::string& tag,
                                     int cache = 0);
    // The type of the second argument picks the overload: init(d, 3) lands here with cache 3,
    // while init(d, "3") passes "3" as the tag and leaves cache at 0. A call with the delegate
    // alone can only land here, since the other overload requires a tag.
    static std::shared_ptr<Api> init(std::shared_ptr<ApiDelegate> delegate, int cache = 0);

    // The request builder: a signed form post, or a multipart post with one image part when
    // both the data and its field name are given.
    void startRequest(const std::string& script, const std::string& method, HttpFields params);
    // An optional that holds an empty string still has a value, so std::nullopt is the way to say
    // that there is no image. The fields are taken by value, so signing or extending them leaves
    // the caller's copy unchanged.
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
    // What the operations that report being offline report.
    static constexpr const char* kOfflineMessage = "请检查网络连接！";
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
    // Takes no user id, so nothing in the call ties the question to a particular user.
    void getNumOfChallengeUsers();
    void qw_userProfile(const std::string& userid);
    void qw_userTerm(const std::string& userid);
    // The four ints are told apart by position alone: in qw_studyBook(1, 2, 3, 1, id) the version
    // is 2 and the grade is 3.
    void qw_studyBook(int type, int version, int grade, int term, const std::string& userid);
    void qw_studySection(const std::string& bookid, const std::string& userid);
    void qw_getStarChart(const std::string& userid);
    // The user id leads here, whereas the AfterTest pair below starts with pid.
    void qw_getPaperScoreByPid(const std::string& userid, const std::string& pid);
    void qw_getTotalScoreByBookId(const std::string& userid, const std::string& bookid);
    void qw_getExamQuestionInfo(const std::string& pid);
    void qw_getPaperScoreByPidAfterTest(const std::string& pid, const std::string& userid);
    // The argument count selects this overload, and seqid goes in the middle, which moves the user
    // id from second to third place. With ("7", "42") the user is 42; with ("7", "5", "42") 5 is
    // the seqid and 42 the user.
    void qw_getPaperScoreByPidAfterTest(const std::string& pid, const std::string& seqid,
                                        const std::string& userid);
    void qw_attendChallenge(const std::string& gradecode, const std::string& userid);
    void qw_checkIsAttendChallenge(const std::string& userid);
    void qw_studySaveSjResult(const std::string& bmid, const std::string& psid,
                              const std::string& result, const std::string& pid,
                              const std::string& type, const std::string& utime,
                              const std::string& stime, const std::string& userid);
    // Matches qw_studySaveSjResult except in the seventh place, which is seqid here and stime
    // there. Both take eight strings, so a call to the wrong one compiles.
    void qw_studySaveCTZZSjResult(const std::string& bmid, const std::string& psid,
                                  const std::string& result, const std::string& pid,
                                  const std::string& type, const std::string& utime,
                                  const std::string& seqid, const std::string& userid);
    void qw_getReplayExamQuestionInfo(const std::string& pid, const std::string& userid);
    void qw_studyAnalysis(const std::string& bmid, const std::string& psid,
                          const std::string& userid, const std::string& seqid,
                          const std::string& pid);
    // Must keep using the same test as isPlatformAccount, or a requester would read the answer in
    // the wrong form. An account of 11 characters goes to the learning platform and one of 12 is a
    // study number; since the text counts as given, a trailing space after 11 characters tips it
    // over.
    void userLogin(const std::string& account, const std::string& password);
    // Whether userLogin takes the account, as given, for a learning-platform account (up to 11
    // characters) rather than a study number; a requester reads the answer the same way.
    static bool isPlatformAccount(const std::string& account);
    void areaQuery(const std::string& parent, const std::string& type);
    void studeid(const std::string& areacode);
    // Eight arguments select this overload and a ninth, jxtcode, selects the later one. Giving
    // jxtcode a default value would make every eight-argument call ambiguous.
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

    // The learning platform's further operations; all but two name the pupil by the stored
    // token.
    void userToken(const std::string& account, const std::string& password,
                   const std::string& areaid, const std::string& gradeid,
                   const std::string& classcode, const std::string& uname, const std::string& sex,
                   const std::string& mobile, const std::string& jxtcode);
    void studyBook(int type, int version, int grade, int term);
    void studySection(const std::string& bkid, const std::string& vsno);
    void studySectionProcess(const std::string& bmid, const std::string& psid);
    void studyRecord(const std::string& bmid, const std::string& kid);
    void studyManFenGuoGuan(const std::string& bmid, const std::string& kid);
    void studySectionGetmfcg(const std::string& bmid, const std::string& kid);
    // Takes the first seven arguments of qw_studySaveSjResult in the same order, without the
    // closing user id.
    void studySaveSjResult(const std::string& bmid, const std::string& psid,
                           const std::string& result, const std::string& pid,
                           const std::string& type, const std::string& utime,
                           const std::string& stime);
    // Here pid comes before bmid, the reverse of studySaveSjResult.
    void yctkTmList(const std::string& pid, const std::string& bmid, int page, int size);
    void studyAnalysis(const std::string& bmid, const std::string& psid);
    void getSubjectSystemErrorRecord(const std::string& gradecode, const std::string& subjectcode,
                                     const std::string& term, const std::string& unit,
                                     const std::string& order);
    void getSubjectMyErrorRecord(const std::string& gradecode, const std::string& subjectcode,
                                 const std::string& term, const std::string& unit);
    void getStudyAnalysis(const std::string& gradecode, const std::string& subjectcode,
                          const std::string& term);
    void getSubjectRecord(const std::string& gradecode, const std::string& term);
    void getStudyRecord(const std::string& gradecode, const std::string& subjectcode,
                        const std::string& term);
    // Paging comes first, then eight strings. None has a default, so a caller must supply all ten
    // arguments even when it has no value for some of them.
    void question(int page, int size, const std::string& key_questype,
                  const std::string& key_gradecode, const std::string& key_xqcode,
                  const std::string& key_subjectcode, const std::string& key_unitcode,
                  const std::string& key_title, const std::string& key_content,
                  const std::string& searchMyQus);
    void questioninfo(const std::string& askid);
    void questionReply(const std::string& askid, int page, int pageSize);
    void myReplay(const std::string& askid, const std::string& content);
    void caiyi(int page, int size);
    void caiyi(int page, int size, const std::string& keyWord);
    // The three overloads differ by count: two arguments page only, three add a single keyword,
    // and seven give five separate fields instead.
    void caiyi(int page, int size, const std::string& key_worksname,
               const std::string& key_authorname, const std::string& key_school,
               const std::string& key_grade, const std::string& key_talenttype);
    void photoList(int pageindex, int splitnum);
    void lookPhotos(const std::string& aid);
    void photoInfo(const std::string& aid);
    void photoDel(const std::string& aid);
    // isPublic is text rather than a bool, so the caller chooses the spelling that is sent.
    void photoAdd(const std::string& aname, const std::string& photoType,
                  const std::string& acomment, const std::string& isPublic,
                  const std::string& aPass);
    // Puts aid first and then follows the order of photoAdd.
    void photoModify(const std::string& aid, const std::string& photoName,
                     const std::string& photoType, const std::string& acomment,
                     const std::string& isPublic, const std::string& aPass);
    void allPhotos();
    void feedFriendList(const std::string& userid, const std::string& typecode,
                        const std::string& ismedia, const std::string& objid,
                        const std::string& ispub, const std::string& srcid, int page, int size);
    // Has the same parameter list as feedFriendList, so only the name separates the two calls.
    void feedList(const std::string& userid, const std::string& typecode,
                  const std::string& ismedia, const std::string& objid, const std::string& ispub,
                  const std::string& srcid, int page, int size);
    void commentList(const std::string& dcid, int page, int size);
    void feedFaBiao(const std::string& content, const std::string& dctype, const std::string& src);
    void feedReplay(const std::string& dcid, const std::string& content, const std::string& src);
    void primsgList(const std::string& suserid, const std::string& snickname,
                    const std::string& rnickname, const std::string& stype,
                    const std::string& rstuacc, const std::string& isread, const std::string& srcid,
                    int page, int size);
    void primsgSend(const std::string& content, const std::string& snickname,
                    const std::string& ruserid, const std::string& stype);
    void friendSearch(const std::string& nickname, const std::string& province,
                      const std::string& city, const std::string& area, const std::string& school,
                      const std::string& grade, const std::string& myClass, int pageindex,
                      int splitnum);
    void friendTjList(int page, int size, const std::string& stype, const std::string& condition);
    void friendKeySearch(const std::string& keyword, int pageindex, int splitnum);
    void followList(const std::string& auserid);
    void diaryList(int pageindex, int splitnum, const std::string& stype,
                   const std::string& condition);
    void diaryAdd(const std::string& dtitle, const std::string& dcontent,
                  const std::string& otherinfo);
    void diaryModify(const std::string& diaryId, const std::string& diaryTitle,
                     const std::string& diaryContent);
    void diaryDelete(const std::string& diaryId);
    void schoolQuery(const std::string& area);
    void userTerm();
    void message(int page, int size);
    void messageType(const std::string& msgid);
    void delMessage(const std::string& msgid);
    void appList(int page, int size);
    void chargeManage(const std::string& pwd);
    void userProfile();
    void userAvatar();
    // Twelve strings in a row, matched purely by position; the compiler cannot notice two that are
    // exchanged.
    void userProfileEdit(const std::string& area, const std::string& schid,
                         const std::string& gradeid, const std::string& classcode,
                         const std::string& uname, const std::string& sex,
                         const std::string& mobile, const std::string& address,
                         const std::string& birthday, const std::string& postcode,
                         const std::string& email, const std::string& nickname);
    void userPayAccount();
    // The new password comes first.
    void paymentPasswordEdit(const std::string& newPassword, const std::string& password);
    void getWishJF();
    void setWishJF(const std::string& wjfvalue, const std::string& wjContent);
    // Uploads: the image and audio parts go only where data is given.
    void questionUpload(const std::string& content, int grade, int term, int subject,
                        const std::string& unit, const std::string& title,
                        const std::optional<std::string>& imageData,
                        const std::optional<std::string>& audioData);
    // The string carries raw bytes, which may include zeros, so build it with an explicit length
    // and not from a C string.
    void upLoadPhoto(const std::string& aid, const std::optional<std::string>& photoFile);
    // Takes an image object, whereas the two uploads above expect data that is already encoded.
    void userAvatarUpload(const std::shared_ptr<UIImage>& image);

  private:
    // Checks the preconditions of the operation and gives its fields, or nothing when it must
    // not be sent.
    std::optional<HttpFields> prepare(const ApiOperation& operation, const std::string& identity,
                                      const std::vector<std::string>& values);
    // Checks the preconditions of the operation and sends it; `identity` is the explicit user id
    // or account, and `values` the own fields in the operation's order.
    void send(const ApiOperation& operation, const std::string& identity,
              const std::vector<std::string>& values);
    // An empty vector means that there are no file parts. The root is a parameter, so one routine
    // can serve more than one service root.
    void post(const std::string& root, const std::string& script, const std::string& method,
              HttpFields params, std::vector<HttpFilePart> files);
    // Binds only to an rvalue: a named json needs std::move, and the caller must not rely on its
    // contents afterwards.
    void showLoaded(json&& payload);
    // The failure counterpart of showLoaded; as a request is answered at most once, only one of
    // the two may deliver.
    void showError(const std::string& message);
};
