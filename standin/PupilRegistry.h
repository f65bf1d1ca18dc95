#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Json.h"

// One pupil as the stand-in knows it: the study number, which is the user id of the challenge
// operations and also the pupil's long account; a short platform account; profile and standing.
struct Pupil {
    json studyNo;  // as seeded: a number or a text
    std::string userId;
    std::string platformAccount;
    std::string password;
    std::string jxtCode;
    json starLevel;
    json profile;  // "GRADEID", "NICKNAME", "MOBILE", "TRUENAME", ...
    json smsType;
    bool joined = false;
    std::string token;  // the single-sign-on token of the last sign-in; empty before
};

// The pupils, their sign-ins and what they sent: profile changes, joining, feedback,
// checkpoint answers and points reports. Safe to use from any thread; reads give copies.
class PupilRegistry {
  public:
    enum class Account { Platform, StudyNumber };

    // Reads the pupils (a list) and the challenge settings of the seed.
    bool load(const json& pupils, const json& challenge, std::string& error);

    std::optional<Pupil> byUserId(const std::string& userId) const;
    // The pupil of a stored token. A sign-in with the study number stores "ok" rather than an
    // id, so "ok" stands for the pupil who last signed in that way.
    std::optional<Pupil> byStoredToken(const std::string& token) const;
    std::optional<Pupil> byJxtCode(const std::string& jxtCode) const;
    std::vector<Pupil> byMobile(const std::string& mobile) const;
    std::vector<Pupil> all() const;

    // Checks the password and issues a new token, which makes the pupil's earlier one stale.
    std::optional<Pupil> signIn(Account kind, const std::string& account,
                                const std::string& password);
    // Whether the single-sign-on check accepts the token: it is the newest one of the pupil
    // with that study code (any pupil for an empty code), and refusing is not switched on.
    bool tokenAccepted(const std::string& jxtCode, const std::string& token) const;
    void refuseTokens(bool refuse);

    bool join(const std::string& userId);
    bool changeProfile(const std::string& userId, const std::string& nickname,
                       const std::string& mobile);

    // A new platform account for a mobile number; its pupil gets a new study number.
    std::string addPlatformAccount(const std::string& mobile, const std::string& grade,
                                   const std::string& name, const std::string& password);
    // The sign-up form: a pupil whose account is the study number. False when it is taken.
    bool addStudent(const std::string& studyNo, const std::string& password, const json& profile);
    // The next free study number of a district.
    std::string defaultStudyNo(const std::string& areaCode) const;

    void addFeedback(const std::string& userId, const std::string& text);
    std::vector<std::pair<std::string, std::string>> feedback() const;
    void saveCheckpoint(const std::string& userId, const std::string& bmid,
                        std::map<std::string, std::string> answers);
    std::map<std::string, std::string> checkpoint(const std::string& userId,
                                                  const std::string& bmid) const;
    void addPointsReport(const std::string& userId);
    std::vector<std::string> pointsReports() const;
    void addPasswordMessage(const std::string& account);
    std::vector<std::string> passwordMessages() const;
    // The decoded query of each visit to an activity page.
    void addActivityVisit(std::map<std::string, std::string> query);
    std::vector<std::map<std::string, std::string>> activityVisits() const;

  private:
    Pupil* find(const std::string& userId);
    const Pupil* findConst(const std::string& userId) const;
    std::string newToken();

    mutable std::mutex mutex_;
    std::vector<Pupil> pupils_;
    std::string lastStudySignIn_;
    bool refuseTokens_ = false;
    long long nextStudyNo_ = 0;
    long long nextPlatformSerial_ = 1;
    long long stuNoSerial_ = 0;
    size_t stuNoWidth_ = 6;
    std::mt19937_64 random_{std::random_device{}()};
    std::vector<std::pair<std::string, std::string>> feedback_;
    std::map<std::pair<std::string, std::string>, std::map<std::string, std::string>> checkpoints_;
    std::vector<std::string> pointsReports_;
    std::vector<std::string> passwordMessages_;
    std::vector<std::map<std::string, std::string>> activityVisits_;
};
