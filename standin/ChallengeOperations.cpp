/*
 * Answers the challenge service's requests from a fixed table that ties each script and method to
 * a handler and to the way its pupil is identified. install() gives the server one callback per
 * table row; a request then passes through dispatch(), which finds the pupil, and a handler, which
 * reads or changes the shared state and wraps its payload with reply(). Rankings and score records
 * are not stored here but worked out on each request from seeded rows, pupils and attempts. A
 * paper has to be submitted before the score, replay and record requests have an attempt to show.
 */
#include "standin/ChallengeOperations.h"

#include <algorithm>
#include <limits>

#include "standin/StandinServer.h"
#include "standin/WireValue.h"

namespace {

using Pupils = PupilRegistry;

std::string nicknameOf(const Pupil& pupil) {
    return WireValue::text(WireValue::member(pupil.profile, "NICKNAME"));
}

// Wraps the field's text in a JSON string so that request fields go through the same integer
// conversion as seed records.
long long number(const ServiceRequest& request, const char* field) {
    return WireValue::integer(json(request.field(field)));
}

// The sum, held at the bound instead of overflowing: times come from what pupils sent.
long long saturatingSum(long long a, long long b) {
    // The builtin returns true on overflow, so the sum is used only when it fits.
    long long sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A signed sum can overflow only when both operands have the same sign, so the sign of b alone
    // picks the bound: the maximum plus 1 stays at the maximum, the minimum plus -1 at the
    // minimum.
    return b > 0 ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
}

// Best first by the key (higher is better), then by the time used (lower is better).
json ranked(json rows, const char* key, const char* time) {
    // The sort is stable, so rows equal in both key and time keep their incoming order; callers
    // append pupils after the seeded rows, which therefore come first in a tie. With score and
    // time, 90/300, 95/400, 90/200 becomes 95/400, 90/200, 90/300.
    std::stable_sort(rows.begin(), rows.end(), [&](const json& a, const json& b) {
        // Both columns are converted before comparing because some rows carry them as numbers and
        // others as text; compared as text, "100" would sort below "90".
        long long left = WireValue::integer(WireValue::member(a, key));
        long long right = WireValue::integer(WireValue::member(b, key));
        if (left != right) return left > right;
        return WireValue::integer(WireValue::member(a, time)) <
               WireValue::integer(WireValue::member(b, time));
    });
    return rows;
}

// A missing or non-array member becomes an empty array, so callers can loop over the result or
// append to it without a check. The result is a copy, which keeps appended pupil rows out of the
// seed.
json seededList(const json& document, const char* name) {
    const json& list = WireValue::member(document, name);
    return list.is_array() ? list : json::array();
}

// The seeded rows of a ranking, none for a book that the seed leaves unranked (and its papers).
json seededRows(const json& rankings, const char* name, const std::string& bkid) {
    // An empty book id skips the match. It stands for all books in a group ranking, and for a
    // paper that is not in the catalogue in paperRows(); both still get the seeded rows.
    for (const json& unranked : seededList(rankings, "unranked"))
        if (!bkid.empty() && WireValue::text(unranked) == bkid) return json::array();
    return seededList(rankings, name);
}

}  // namespace

ChallengeOperations::ChallengeOperations(StandinServer& server, StandinState& state)
    : server_(server), state_(state) {}

const std::vector<ChallengeOperations::Operation>& ChallengeOperations::operations() {
    using C = ChallengeOperations;
    using I = Identity;
    // The identity column is a contract with the handler: rows with None pass it a null pupil, so
    // such a handler must not dereference it, while the other rows guarantee a pupil. Changing a
    // row to None therefore means checking its handler first. Both video methods share one
    // handler.
    static const std::vector<Operation> table = {
        {"Challenge.php", "get.user.star.level", I::UserId, &C::starLevel},
        {"Challenge.php", "get.num.challenge.user", I::None, &C::challengeUsers},
        {"User.php", "user.profile", I::UserId, &C::profile},
        {"System.php", "currentterm.query", I::UserId, &C::term},
        {"Challenge.php", "challenge.book", I::UserId, &C::books},
        {"Challenge.php", "get.section.for.challenge.new", I::UserId, &C::sections},
        {"Challenge.php", "get.charts.stars", I::UserId, &C::starChart},
        {"Challenge.php", "get.paper.score.bypid", I::UserId, &C::paperRanking},
        {"Challenge.php", "get.total.score.bybookid", I::UserId, &C::groupRanking},
        {"Challenge.php", "get.examquestion.info", I::None, &C::paper},
        {"Challenge.php", "get.paper.score.bypid.aftertest", I::UserId, &C::scoreAfterTest},
        {"Challenge.php", "get.paper.score.bypidandseqid.rechg", I::UserId, &C::scoreAfterReplay},
        {"Challenge.php", "attend.challenge.test", I::UserId, &C::attend},
        {"Challenge.php", "check.is.attend", I::UserId, &C::checkAttend},
        {"TbstudyExtend.php", "save.sj.result.jds", I::UserId, &C::saveFirst},
        {"TbstudyExtend.php", "sava.sj.test.replay", I::UserId, &C::saveReplay},
        {"Challenge.php", "get.examquestion.info.ReCHG", I::UserId, &C::replayPaper},
        {"StudyAnalysis.php", "get.subject.myErrorRecord.bybmidandpsid.changetype2and4", I::UserId,
         &C::recordedAttempt},
        {"Challenge.php", "login.challenge.sso", I::None, &C::signInPlatform},
        {"Challenge.php", "login.challenge.test", I::None, &C::signInStudy},
        {"System.php", "area.query", I::None, &C::areas},
        {"LoginReg.php", "default.stuno", I::None, &C::defaultStudyNo},
        {"LoginReg.php", "student.reg", I::None, &C::registerStudent},
        {"TbstudyExtend.php", "save.st.result", I::StoredToken, &C::saveCheckpoint},
        {"Tbstudy.php", "vod.url", I::StoredToken, &C::videoUrl},
        {"Tbstudy.php", "vod.url.simple", I::StoredToken, &C::videoUrl},
        {"LoginReg.php", "jxtuser.check", I::None, &C::jxtUser},
        {"Challenge.php", "set.userinfo.nickname", I::StoredToken, &C::nickname},
        {"Challenge.php", "set.user.questions", I::StoredToken, &C::feedback},
    };
    return table;
}

void ChallengeOperations::install() {
    for (const auto& operation : operations())
        server_.addOperation(operation.script, operation.method,
                             [this, &operation](const ServiceRequest& request) {
                                 return dispatch(operation, request);
                             });
}

ServiceReply ChallengeOperations::dispatch(const Operation& operation,
                                           const ServiceRequest& request) {
    // Holds the pupil by value for the length of this call. The handler gets a pointer into it, so
    // it must not keep the pointer, and changes it makes through the registry do not show in this
    // copy.
    std::optional<Pupil> pupil;
    const std::string token = request.field("token");
    if (operation.identity == Identity::UserId) pupil = state_.pupils().byUserId(token);
    if (operation.identity == Identity::StoredToken) pupil = state_.pupils().byStoredToken(token);
    // Unknown pupils are turned away here, before the handler runs, so handlers that need a pupil
    // do not repeat the test.
    if (operation.identity != Identity::None && !pupil) return ServiceReply::error(kUnknownUser);
    return (this->*operation.handler)(request, pupil ? &*pupil : nullptr);
}

ServiceReply ChallengeOperations::reply(const json& payload) const {
    // The base address is asked for on each reply, not at install time. Payloads and seed records
    // can thus hold a {base} placeholder without knowing the address.
    return ServiceReply::response(WireValue::substitute(payload, {{"base", server_.baseUrl()}}));
}

// Home screen.

ServiceReply ChallengeOperations::starLevel(const ServiceRequest&, const Pupil* pupil) {
    return reply({{"StarLevel", pupil->starLevel}});
}

ServiceReply ChallengeOperations::challengeUsers(const ServiceRequest&, const Pupil*) {
    // The seeded number is a starting count to which joined pupils are added: a seed of 1200 and
    // three joined pupils give "1203", sent as text.
    long long count = WireValue::integer(WireValue::member(state_.seed("challenge"), "UserNum"));
    for (const auto& pupil : state_.pupils().all()) count += pupil.joined ? 1 : 0;
    return reply({{"UserNum", std::to_string(count)}});
}

ServiceReply ChallengeOperations::profile(const ServiceRequest&, const Pupil* pupil) {
    // Works on a copy, so the stored profile stays as it is. The registry's study number replaces
    // any STUDYNO the profile already has.
    json record = pupil->profile;
    record["STUDYNO"] = pupil->studyNo;
    return reply({{"user", json::array({record})}});
}

ServiceReply ChallengeOperations::term(const ServiceRequest&, const Pupil*) {
    return reply({{"term", WireValue::member(state_.seed("challenge"), "term")}});
}

ServiceReply ChallengeOperations::books(const ServiceRequest& request, const Pupil*) {
    return reply(
        {{"BOOKS", state_.catalogue().books(number(request, "grade"), number(request, "term"))}});
}

ServiceReply ChallengeOperations::sections(const ServiceRequest& request, const Pupil* pupil) {
    json rows = json::array();
    // Each row is a copy, so one pupil's progress does not leak into the catalogue. A section
    // whose paper the pupil has not attempted goes out with its catalogue values unchanged.
    for (json row : state_.catalogue().sections(request.field("bookid"))) {
        auto attempt = state_.attempts().last(pupil->userId, WireValue::text(row["PID"]));
        if (attempt) {
            row["SEQID"] = attempt->seqid;
            // The count comes from the attempt's current state, the same list that scoreRecord()
            // reports as ERRORCOUNT.
            row["QERROR"] = static_cast<long long>(attempt->now.wrong.size());
        }
        rows.push_back(std::move(row));
    }
    return reply({{"SECTIONS", rows}});
}

// Joining.

ServiceReply ChallengeOperations::attend(const ServiceRequest&, const Pupil* pupil) {
    state_.pupils().join(pupil->userId);
    return reply({{"result", "ok"}});
}

ServiceReply ChallengeOperations::checkAttend(const ServiceRequest&, const Pupil* pupil) {
    // The answer is the text "true" or "false", not a JSON boolean.
    return reply({{"AttendResult", pupil->joined ? "true" : "false"}});
}

// Papers, submissions and scores.

ServiceReply ChallengeOperations::paper(const ServiceRequest& request, const Pupil*) {
    const Catalogue::Paper* paper = state_.catalogue().paper(request.field("pid"));
    if (!paper) return ServiceReply::error("试卷不存在");
    return reply({{"EQLIST", paper->questions}, {"PID", paper->pid}});
}

ServiceReply ChallengeOperations::saveFirst(const ServiceRequest& request, const Pupil* pupil) {
    const Catalogue::Paper* paper = state_.catalogue().paper(request.field("pid"));
    if (!paper) return ServiceReply::error("试卷不存在");
    // The answers are parsed before the attempts are touched, so a malformed submission is refused
    // without recording anything. The paper check comes first because parsing needs the paper's
    // id.
    auto answers = PaperScoring::answers(request.field("result"), paper->pid);
    if (!answers) return ServiceReply::error("提交的答案格式有误");
    long long seqid = state_.attempts().submit(pupil->userId, *paper, *answers,
                                               number(request, "utime"), request.field("stime"));
    return reply({{"SJResult", {{"SEQID", seqid}, {"PID", paper->pid}}}});
}

ServiceReply ChallengeOperations::saveReplay(const ServiceRequest& request, const Pupil* pupil) {
    const Catalogue::Paper* paper = state_.catalogue().paper(request.field("pid"));
    if (!paper) return ServiceReply::error("试卷不存在");
    auto answers = PaperScoring::answers(request.field("result"), paper->pid);
    if (!answers) return ServiceReply::error("提交的答案格式有误");
    // The sequence number names the attempt being replayed. An empty result means the replay was
    // not accepted, and the pupil is told that there are no wrong questions to try again.
    auto attempt = state_.attempts().replay(pupil->userId, *paper, number(request, "seqid"),
                                            *answers, number(request, "utime"));
    if (!attempt) return ServiceReply::error("没有可以再战的错题");
    // The sequence number goes out as text here, while saveFirst() sends it as a number.
    return reply({{"result", "ok"}, {"SEQID", std::to_string(attempt->seqid)}});
}

json ChallengeOperations::paperRows(const std::string& pid) const {
    const Catalogue::Paper* paper = state_.catalogue().paper(pid);
    // The paper is looked up just for its book, which decides whether the seeded rows apply.
    json rows = seededRows(state_.seed("rankings"), "paper", paper ? paper->bkid : "");
    for (const auto& attempt : state_.attempts().lastAttempts()) {
        auto pupil = state_.pupils().byUserId(attempt.userId);
        // Leaves out attempts at other papers and those whose pupil is no longer found, as such a
        // row would have no nickname.
        if (attempt.pid != pid || !pupil) continue;
        // Ranks on startScore and utime, not on the current score or the replay time, which
        // scoreRecord() reports separately. SEQID is carried along so that scoreRecord() can find
        // the attempt's own row.
        rows.push_back({{"NICKNAME", nicknameOf(*pupil)},
                        {"SCORE", attempt.startScore},
                        {"USETIME", std::to_string(attempt.utime)},
                        {"SEQID", attempt.seqid}});
    }
    return ranked(rows, "SCORE", "USETIME");
}

json ChallengeOperations::scoreRecord(const Attempt& attempt) const {
    json rows = paperRows(attempt.pid);
    // Positions count from 1: an attempt in the third of 12 rows gives POSITION "3" and ALLCOUNT
    // 12. It stays 0 when no row has the attempt's sequence number, as the rows hold just last
    // attempts while scoreAfterReplay() can ask for one by number.
    long long position = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        if (WireValue::integer(WireValue::member(rows[i], "SEQID")) == attempt.seqid)
            position = static_cast<long long>(i) + 1;
    // Once there has been a replay, the time shown is the replay's; the position above still rests
    // on the first time.
    const long long used = attempt.replays > 0 ? attempt.replayUtime : attempt.utime;
    return {{"SCORE", std::to_string(attempt.now.score)},
            {"STARTSCORE", attempt.startScore},
            {"USETIME", std::to_string(used)},
            {"ALLCOUNT", static_cast<long long>(rows.size())},
            {"POSITION", std::to_string(position)},
            {"ERRORCOUNT", std::to_string(attempt.now.wrong.size())},
            {"CHGERRORTIME", attempt.replays},
            {"PID", attempt.pid}};
}

ServiceReply ChallengeOperations::scoreAfterTest(const ServiceRequest& request,
                                                 const Pupil* pupil) {
    auto attempt = state_.attempts().last(pupil->userId, request.field("pid"));
    // Without an attempt the reply is an empty list, not an error.
    json records = attempt ? json::array({scoreRecord(*attempt)}) : json::array();
    return reply({{"CHGPaperScoreAfterTest", records}});
}

ServiceReply ChallengeOperations::scoreAfterReplay(const ServiceRequest& request,
                                                   const Pupil* pupil) {
    // Finds the attempt by sequence number as well as paper, where scoreAfterTest() takes the
    // pupil's last one.
    auto attempt =
        state_.attempts().find(pupil->userId, number(request, "seqid"), request.field("pid"));
    json records = attempt ? json::array({scoreRecord(*attempt)}) : json::array();
    return reply({{"CHGPaperScoreAfterTest", records}});
}

json ChallengeOperations::answeredQuestions(const Catalogue::Paper& paper, const Attempt& attempt,
                                            bool wrongOnly) const {
    const auto& wrong = attempt.now.wrong;
    json list = json::array();
    // Copies each question before adding the pupil's fields, because the catalogue's paper is
    // shared by all pupils. With questions 1, 2, 3 and 2 wrong, wrongOnly gives just 2; otherwise
    // all three come back in paper order.
    for (json question : paper.questions) {
        const std::string eqid = WireValue::text(question["EQID"]);
        bool isWrong = std::find(wrong.begin(), wrong.end(), eqid) != wrong.end();
        if (wrongOnly && !isWrong) continue;
        auto answer = attempt.now.answers.find(eqid);
        auto points = attempt.now.points.find(eqid);
        // A question with no recorded answer or points is still listed, with an empty answer and a
        // score of 0.
        question["UANSWER"] = answer == attempt.now.answers.end() ? "" : answer->second;
        question["USCORE"] = points == attempt.now.points.end() ? 0 : points->second;
        question["BMID"] = WireValue::member(paper.section, "BMID");
        question["PSID"] = WireValue::member(paper.section, "PSID");
        list.push_back(std::move(question));
    }
    return list;
}

ServiceReply ChallengeOperations::replayPaper(const ServiceRequest& request, const Pupil* pupil) {
    const Catalogue::Paper* paper = state_.catalogue().paper(request.field("pid"));
    if (!paper) return ServiceReply::error("试卷不存在");
    auto attempt = state_.attempts().last(pupil->userId, paper->pid);
    // A pupil without an attempt gets an empty question list, while recordedAttempt() answers that
    // case with an error.
    json list = attempt ? answeredQuestions(*paper, *attempt, true) : json::array();
    return reply({{"EQLIST", list}, {"PID", paper->pid}});
}

ServiceReply ChallengeOperations::recordedAttempt(const ServiceRequest& request,
                                                  const Pupil* pupil) {
    auto attempt =
        state_.attempts().find(pupil->userId, number(request, "seqid"), request.field("pid"));
    // One null check covers both a missing attempt and a missing paper. A non-null paper also
    // proves that the attempt exists, which makes the dereference below valid.
    const Catalogue::Paper* paper = attempt ? state_.catalogue().paper(attempt->pid) : nullptr;
    if (!paper) return ServiceReply::error("没有答题记录");
    return reply({{"SubjectErrorRecord", answeredQuestions(*paper, *attempt, false)}});
}

ServiceReply ChallengeOperations::saveCheckpoint(const ServiceRequest& request,
                                                 const Pupil* pupil) {
    // A checkpoint is filed under the request's bmid and not under a paper, so there is no paper
    // id to pass to the parser.
    auto answers = PaperScoring::answers(request.field("result"), "");
    if (!answers) return ServiceReply::error("提交的答案格式有误");
    state_.pupils().saveCheckpoint(pupil->userId, request.field("bmid"), std::move(*answers));
    return reply({{"result", "ok"}});
}

// Rankings.

ChallengeOperations::Totals ChallengeOperations::totals(const std::string& userId,
                                                        const std::string& bkid) const {
    Totals totals;
    // Goes through all last attempts on each call, and the rankings call this per pupil, so their
    // cost grows with pupils times attempts.
    for (const auto& attempt : state_.attempts().lastAttempts()) {
        const Catalogue::Paper* paper = state_.catalogue().paper(attempt.pid);
        if (attempt.userId != userId || !paper || (!bkid.empty() && paper->bkid != bkid)) continue;
        totals.papers += 1;
        // Adds the current score, unlike paperRows(), which ranks on the starting one. Two papers
        // with 80 in 300 and 90 in 250 give 2 papers, score 170 and time 550.
        totals.score += attempt.now.score;
        totals.time = saturatingSum(totals.time, attempt.utime);
    }
    return totals;
}

ServiceReply ChallengeOperations::paperRanking(const ServiceRequest& request, const Pupil*) {
    json rows = paperRows(request.field("pid"));
    // The sequence number served scoreRecord() and is not part of this reply; erasing it from a
    // row without one does nothing.
    for (auto& row : rows) row.erase("SEQID");
    return reply({{"CHGPaperScore", rows}});
}

ServiceReply ChallengeOperations::groupRanking(const ServiceRequest& request, const Pupil*) {
    const std::string bkid = request.field("bookid");
    json rows = seededRows(state_.seed("rankings"), "group", bkid);
    for (const auto& pupil : state_.pupils().all()) {
        Totals sum = totals(pupil.userId, bkid);
        // Pupils with no counted paper in the book are left out. An empty book id counts papers of
        // all books.
        if (sum.papers == 0) continue;
        rows.push_back({{"NICKNAME", nicknameOf(pupil)},
                        {"PAPERNUM", std::to_string(sum.papers)},
                        {"TOTALSCORE", sum.score},
                        {"TOTALTIME", std::to_string(sum.time)}});
    }
    return reply({{"CHGTotalScore", ranked(rows, "TOTALSCORE", "TOTALTIME")}});
}

ServiceReply ChallengeOperations::starChart(const ServiceRequest&, const Pupil*) {
    json rows = seededList(state_.seed("rankings"), "stars");
    for (const auto& pupil : state_.pupils().all()) {
        // Joining is what admits a pupil here, so one who has joined but taken no paper is listed
        // with zeros, unlike in groupRanking(). The order follows the total score, not the star
        // level.
        if (!pupil.joined) continue;
        Totals sum = totals(pupil.userId, "");
        rows.push_back({{"NICKNAME", nicknameOf(pupil)},
                        {"TOTALPNUM", sum.papers},
                        {"TOTALSCORE", std::to_string(sum.score)},
                        {"TOTALTIME", sum.time},
                        {"NLEVEL", pupil.starLevel}});
    }
    return reply({{"CHGStarLevel", ranked(rows, "TOTALSCORE", "TOTALTIME")}});
}

// Sign-in.

ServiceReply ChallengeOperations::signInPlatform(const ServiceRequest& request, const Pupil*) {
    auto pupil = state_.pupils().signIn(Pupils::Account::Platform, request.field("uid"),
                                        request.field("pwd"));
    if (!pupil) return ServiceReply::error("账号或密码错误");
    return reply({{"STUDYNO", pupil->studyNo},
                  {"JXTCODE", pupil->jxtCode},
                  {"TOKEN", pupil->token},
                  {"TOKENTIME", WireValue::member(state_.seed("challenge"), "TOKENTIME")}});
}

ServiceReply ChallengeOperations::signInStudy(const ServiceRequest& request, const Pupil*) {
    // The study number arrives in the token field. A failed sign-in is a normal reply with the
    // message in result and the other members null, where signInPlatform() returns an error reply.
    auto pupil = state_.pupils().signIn(Pupils::Account::StudyNumber, request.field("token"),
                                        request.field("pwd"));
    if (!pupil)
        return reply({{"result", "账号或密码错误"},
                      {"JXTCODE", nullptr},
                      {"TOKEN", nullptr},
                      {"TOKENTIME", nullptr}});
    long long seconds =
        WireValue::integer(WireValue::member(state_.seed("challenge"), "TOKENTIME"));
    return reply({{"result", "ok"},
                  {"JXTCODE", pupil->jxtCode},
                  {"TOKEN", pupil->token},
                  {"TOKENTIME", seconds}});
}

ServiceReply ChallengeOperations::jxtUser(const ServiceRequest& request, const Pupil*) {
    auto pupil = state_.pupils().byJxtCode(request.field("jxtcode"));
    // An unknown code gives an empty STUDYNO in a normal reply, not an error.
    return reply({{"STUDYNO", pupil ? pupil->userId : std::string()}});
}

// Sign-up form.

ServiceReply ChallengeOperations::areas(const ServiceRequest& request, const Pupil*) {
    // The parent's code is the key into the seeded areas; one without an entry gives an empty
    // list.
    const json& list = WireValue::member(state_.seed("areas"), request.field("parent"));
    return reply({{"AREAS", list.is_array() ? list : json::array()}});
}

ServiceReply ChallengeOperations::defaultStudyNo(const ServiceRequest& request, const Pupil*) {
    const std::string area = request.field("areacode");
    if (area.empty()) return ServiceReply::error("请选择区域");
    return reply({{"StuNo", state_.pupils().defaultStudyNo(area)}});
}

ServiceReply ChallengeOperations::registerStudent(const ServiceRequest& request, const Pupil*) {
    json profile = {
        {"GRADEID", request.field("gradecode")}, {"NICKNAME", request.field("nickname")},
        {"MOBILE", request.field("mobile")},     {"TRUENAME", request.field("nickname")},
        {"SEX", request.field("sex")},           {"CLASSID", request.field("classcode")},
        {"AREACODE", request.field("areacode")}};
    // The token field carries the study number to register. This and the refusals below are normal
    // replies with the message in result, and the empty checks come first so that addStudent() is
    // not called without a number or password.
    if (request.field("token").empty()) return reply({{"result", "请先选择区域获取学号"}});
    if (request.field("pwd").empty()) return reply({{"result", "密码不能为空"}});
    bool added = state_.pupils().addStudent(request.field("token"), request.field("pwd"), profile);
    return reply({{"result", added ? "ok" : "该学号已注册"}});
}

// Stored-token operations.

ServiceReply ChallengeOperations::videoUrl(const ServiceRequest& request, const Pupil*) {
    const json* question = state_.catalogue().question(request.field("vodid"));
    std::string video = question ? WireValue::text(WireValue::member(*question, "VIDEO")) : "";
    // An unknown question, one without a VIDEO and one with an empty VIDEO all end here with a
    // null url.
    if (video.empty()) return reply({{"url", nullptr}});
    // The placeholder is filled in by reply(): a VIDEO of "a.mp4" becomes the server's base
    // address followed by /media/video/a.mp4.
    return reply({{"url", "{base}/media/video/" + video}});
}

ServiceReply ChallengeOperations::nickname(const ServiceRequest& request, const Pupil* pupil) {
    const std::string name = request.field("nickname");
    // True for an empty name and for one made of spaces alone. A name with other characters is
    // stored as sent, with its outer spaces.
    if (name.find_first_not_of(' ') == std::string::npos)
        return reply({{"result", "昵称不能为空"}});
    state_.pupils().changeProfile(pupil->userId, name, request.field("mobile"));
    return reply({{"result", "ok"}});
}

ServiceReply ChallengeOperations::feedback(const ServiceRequest& request, const Pupil* pupil) {
    const std::string text = request.field("c");
    if (text.empty()) return reply({{"result", "内容为空"}});
    state_.pupils().addFeedback(pupil->userId, text);
    return reply({{"result", "ok"}});
}
