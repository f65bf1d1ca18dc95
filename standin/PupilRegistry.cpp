/*
 * Holds the pupils and what they sent in memory, behind one mutex. load fills the list from the
 * seed; sign-ups append to it, and signIn, join and changeProfile alter a pupil in place. Public
 * methods take the lock and hand out copies, because a pointer into pupils_ can dangle as soon as
 * an append moves the vector. The private helpers find, findConst and newToken take no lock: the
 * mutex is not recursive, so their callers must hold it already and must not call a public method
 * meanwhile.
 */
#include "standin/PupilRegistry.h"

#include <cstdio>

#include "standin/WireValue.h"

namespace {

std::string text(const json& object, const char* name) {
    return WireValue::text(WireValue::member(object, name));
}

// Pads with zeros on the left and never shortens: 42 at width 6 gives "000042", while 1234567
// stays whole.
std::string padded(long long number, size_t width) {
    std::string digits = std::to_string(number);
    return digits.size() >= width ? digits : std::string(width - digits.size(), '0') + digits;
}

}  // namespace

bool PupilRegistry::load(const json& pupils, const json& challenge, std::string& error) {
    std::lock_guard lock(mutex_);
    pupils_.clear();
    for (const auto& seeded : pupils) {
        Pupil pupil;
        pupil.studyNo = WireValue::member(seeded, "STUDYNO");
        // studyNo keeps the seeded JSON type, number or text, for replies; userId is its text
        // form, which the lookups compare.
        pupil.userId = WireValue::text(pupil.studyNo);
        pupil.platformAccount = text(seeded, "platformAccount");
        pupil.password = text(seeded, "password");
        pupil.jxtCode = text(seeded, "JXTCODE");
        pupil.starLevel = WireValue::member(seeded, "StarLevel");
        pupil.profile = WireValue::member(seeded, "profile");
        pupil.smsType = WireValue::member(seeded, "smsType");
        // Only a JSON true counts; an absent value or the text "true" leaves the pupil not joined.
        pupil.joined = WireValue::member(seeded, "joined") == true;
        // An empty user id must not get in: byStoredToken looks up an empty id when "ok" comes
        // before any study number sign-in, and relies on finding nobody.
        if (pupil.userId.empty() || !pupil.profile.is_object()) {
            error = "a seeded pupil lacks its STUDYNO or profile";
            return false;
        }
        pupils_.push_back(std::move(pupil));
    }
    nextStudyNo_ = WireValue::integer(WireValue::member(challenge, "firstStudyNo"));
    const std::string serial = text(challenge, "defaultStuNoSerial");
    stuNoSerial_ = WireValue::integer(serial);
    // The serial's text length is kept because the number loses its leading zeros: "0012" gives
    // width 4, and padded puts the zeros back.
    stuNoWidth_ = serial.empty() ? 6 : serial.size();
    return true;
}

// The caller must hold the mutex, and the pointer is good only until the lock is released or
// pupils_ grows.
Pupil* PupilRegistry::find(const std::string& userId) {
    for (auto& pupil : pupils_)
        if (pupil.userId == userId) return &pupil;
    return nullptr;
}

const Pupil* PupilRegistry::findConst(const std::string& userId) const {
    for (const auto& pupil : pupils_)
        if (pupil.userId == userId) return &pupil;
    return nullptr;
}

std::optional<Pupil> PupilRegistry::byUserId(const std::string& userId) const {
    std::lock_guard lock(mutex_);
    const Pupil* pupil = findConst(userId);
    if (!pupil) return std::nullopt;
    return *pupil;
}

std::optional<Pupil> PupilRegistry::byStoredToken(const std::string& token) const {
    std::lock_guard lock(mutex_);
    // Apart from "ok" the stored token is the user id itself. It is not the token that signIn
    // issues; tokenAccepted checks that one.
    const Pupil* pupil = findConst(token == "ok" ? lastStudySignIn_ : token);
    if (!pupil) return std::nullopt;
    return *pupil;
}

std::optional<Pupil> PupilRegistry::byJxtCode(const std::string& jxtCode) const {
    std::lock_guard lock(mutex_);
    // An empty code finds nobody; otherwise it would match the first pupil seeded without one.
    for (const auto& pupil : pupils_)
        if (!jxtCode.empty() && pupil.jxtCode == jxtCode) return pupil;
    return std::nullopt;
}

// Several pupils may share a mobile number, so all matches are returned, in list order. The number
// is read from the profile, so a change made by changeProfile counts at once.
std::vector<Pupil> PupilRegistry::byMobile(const std::string& mobile) const {
    std::lock_guard lock(mutex_);
    std::vector<Pupil> found;
    for (const auto& pupil : pupils_)
        if (!mobile.empty() && text(pupil.profile, "MOBILE") == mobile) found.push_back(pupil);
    return found;
}

std::vector<Pupil> PupilRegistry::all() const {
    std::lock_guard lock(mutex_);
    return pupils_;
}

std::string PupilRegistry::newToken() {
    // "TK", 16 and 8 hex digits and the closing null take 27 characters, which fit in the buffer.
    char token[40];
    std::snprintf(token, sizeof token, "TK%016llX%08llX",
                  static_cast<unsigned long long>(random_()),
                  static_cast<unsigned long long>(random_() & 0xFFFFFFFFULL));
    return token;
}

// The kind decides which name is compared: the platform account or the user id. A match replaces
// the pupil's token, and the returned copy already carries the new one.
std::optional<Pupil> PupilRegistry::signIn(Account kind, const std::string& account,
                                           const std::string& password) {
    std::lock_guard lock(mutex_);
    for (auto& pupil : pupils_) {
        const std::string& own = kind == Account::Platform ? pupil.platformAccount : pupil.userId;
        // Pupils made by addStudent have no platform account; the empty check keeps an empty
        // account name from matching them.
        if (own.empty() || own != account || pupil.password != password) continue;
        pupil.token = newToken();
        // A platform sign-in leaves this alone, so "ok" goes on standing for the last pupil who
        // used a study number.
        if (kind == Account::StudyNumber) lastStudySignIn_ = pupil.userId;
        return pupil;
    }
    return std::nullopt;
}

bool PupilRegistry::tokenAccepted(const std::string& jxtCode, const std::string& token) const {
    std::lock_guard lock(mutex_);
    // A pupil who has not signed in has an empty token, so an empty one must be refused before the
    // search.
    if (refuseTokens_ || token.empty()) return false;
    for (const auto& pupil : pupils_)
        if (pupil.token == token) return jxtCode.empty() || pupil.jxtCode == jxtCode;
    return false;
}

void PupilRegistry::refuseTokens(bool refuse) {
    std::lock_guard lock(mutex_);
    // Issued tokens are kept while refusing is on, so they are accepted again once it is switched
    // off.
    refuseTokens_ = refuse;
}

bool PupilRegistry::join(const std::string& userId) {
    std::lock_guard lock(mutex_);
    Pupil* pupil = find(userId);
    if (!pupil) return false;
    pupil->joined = true;
    return true;
}

// Both values are written as given, so an empty one overwrites the old entry.
bool PupilRegistry::changeProfile(const std::string& userId, const std::string& nickname,
                                  const std::string& mobile) {
    std::lock_guard lock(mutex_);
    Pupil* pupil = find(userId);
    if (!pupil) return false;
    pupil->profile["NICKNAME"] = nickname;
    pupil->profile["MOBILE"] = mobile;
    return true;
}

std::string PupilRegistry::addPlatformAccount(const std::string& mobile, const std::string& grade,
                                              const std::string& name,
                                              const std::string& password) {
    std::lock_guard lock(mutex_);
    Pupil pupil;
    // The study number is stored as a JSON number here, but as text in addStudent.
    pupil.studyNo = nextStudyNo_++;
    pupil.userId = WireValue::text(pupil.studyNo);
    // The first account made is "qwn000001". With study number 5001 the same pupil gets user id
    // "5001" and code "zy5001".
    pupil.platformAccount = "qwn" + padded(nextPlatformSerial_++, 6);
    pupil.password = password;
    pupil.jxtCode = "zy" + pupil.userId;
    pupil.starLevel = 1;
    pupil.profile = {{"GRADEID", grade}, {"NICKNAME", name}, {"MOBILE", mobile},
                     {"TRUENAME", name}, {"SEX", "1"},       {"CLASSID", "1"}};
    pupil.smsType = "1";
    // Appended as a copy, not moved, since the account name is still needed for the return value.
    pupils_.push_back(pupil);
    return pupil.platformAccount;
}

bool PupilRegistry::addStudent(const std::string& studyNo, const std::string& password,
                               const json& profile) {
    std::lock_guard lock(mutex_);
    // The check and the append share one lock, so two sign-ups with the same number cannot both
    // succeed.
    if (studyNo.empty() || find(studyNo)) return false;
    Pupil pupil;
    pupil.studyNo = studyNo;
    pupil.userId = studyNo;
    pupil.password = password;
    pupil.jxtCode = "zy" + studyNo;
    pupil.starLevel = 1;
    pupil.profile = profile;
    pupil.smsType = "2";
    pupils_.push_back(std::move(pupil));
    // Moves on with each sign-up, whether or not the number came from defaultStudyNo.
    ++stuNoSerial_;
    return true;
}

// Only suggests a number and reserves nothing: two callers may get the same one, and addStudent
// then refuses the second.
std::string PupilRegistry::defaultStudyNo(const std::string& areaCode) const {
    std::lock_guard lock(mutex_);
    // With serial 12, width 4 and area "33" the first try is "330012"; if that is taken, "330013"
    // follows. The stored serial does not change.
    for (long long serial = stuNoSerial_;; ++serial) {
        std::string candidate = areaCode + padded(serial, stuNoWidth_);
        if (!findConst(candidate)) return candidate;
    }
}

void PupilRegistry::addFeedback(const std::string& userId, const std::string& text) {
    std::lock_guard lock(mutex_);
    feedback_.emplace_back(userId, text);
}

std::vector<std::pair<std::string, std::string>> PupilRegistry::feedback() const {
    std::lock_guard lock(mutex_);
    return feedback_;
}

// Replaces the pupil's whole earlier set for this bmid; answers are not merged.
void PupilRegistry::saveCheckpoint(const std::string& userId, const std::string& bmid,
                                   std::map<std::string, std::string> answers) {
    std::lock_guard lock(mutex_);
    checkpoints_[{userId, bmid}] = std::move(answers);
}

std::map<std::string, std::string> PupilRegistry::checkpoint(const std::string& userId,
                                                             const std::string& bmid) const {
    std::lock_guard lock(mutex_);
    auto found = checkpoints_.find({userId, bmid});
    // An empty map can mean that nothing was saved or that an empty set was.
    return found == checkpoints_.end() ? std::map<std::string, std::string>() : found->second;
}

void PupilRegistry::addPointsReport(const std::string& userId) {
    std::lock_guard lock(mutex_);
    pointsReports_.push_back(userId);
}

std::vector<std::string> PupilRegistry::pointsReports() const {
    std::lock_guard lock(mutex_);
    return pointsReports_;
}

void PupilRegistry::addPasswordMessage(const std::string& account) {
    std::lock_guard lock(mutex_);
    passwordMessages_.push_back(account);
}

std::vector<std::string> PupilRegistry::passwordMessages() const {
    std::lock_guard lock(mutex_);
    return passwordMessages_;
}

void PupilRegistry::addActivityVisit(std::map<std::string, std::string> query) {
    std::lock_guard lock(mutex_);
    activityVisits_.push_back(std::move(query));
}

std::vector<std::map<std::string, std::string>> PupilRegistry::activityVisits() const {
    std::lock_guard lock(mutex_);
    return activityVisits_;
}
