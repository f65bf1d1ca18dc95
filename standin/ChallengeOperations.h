#pragma once

#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "standin/ServiceReply.h"
#include "standin/ServiceRequest.h"
#include "standin/StandinState.h"

class StandinServer;

// The challenge service's operations under /mobservice/, answered from the stand-in's state.
// Each identifies the pupil as the client does: by the user id or by the stored token, both
// sent in `token`, or not at all.
class ChallengeOperations {
  public:
    ChallengeOperations(StandinServer& server, StandinState& state);
    // Registers every operation on the server; this object must outlive it.
    void install();

    static constexpr const char* kUnknownUser = "用户不存在，请重新登录";

  private:
    enum class Identity { None, UserId, StoredToken };
    using Handler = ServiceReply (ChallengeOperations::*)(const ServiceRequest&, const Pupil*);
    struct Operation {
        const char* script;
        const char* method;
        Identity identity;
        Handler handler;
    };
    static const std::vector<Operation>& operations();

    ServiceReply dispatch(const Operation& operation, const ServiceRequest& request);
    // The payload in the answer envelope, with the stand-in's own address put in.
    ServiceReply reply(const json& payload) const;

    ServiceReply starLevel(const ServiceRequest&, const Pupil*);
    ServiceReply challengeUsers(const ServiceRequest&, const Pupil*);
    ServiceReply profile(const ServiceRequest&, const Pupil*);
    ServiceReply term(const ServiceRequest&, const Pupil*);
    ServiceReply books(const ServiceRequest&, const Pupil*);
    ServiceReply sections(const ServiceRequest&, const Pupil*);
    ServiceReply starChart(const ServiceRequest&, const Pupil*);
    ServiceReply paperRanking(const ServiceRequest&, const Pupil*);
    ServiceReply groupRanking(const ServiceRequest&, const Pupil*);
    ServiceReply paper(const ServiceRequest&, const Pupil*);
    ServiceReply scoreAfterTest(const ServiceRequest&, const Pupil*);
    ServiceReply scoreAfterReplay(const ServiceRequest&, const Pupil*);
    ServiceReply attend(const ServiceRequest&, const Pupil*);
    ServiceReply checkAttend(const ServiceRequest&, const Pupil*);
    ServiceReply saveFirst(const ServiceRequest&, const Pupil*);
    ServiceReply saveReplay(const ServiceRequest&, const Pupil*);
    ServiceReply replayPaper(const ServiceRequest&, const Pupil*);
    ServiceReply recordedAttempt(const ServiceRequest&, const Pupil*);
    ServiceReply signInPlatform(const ServiceRequest&, const Pupil*);
    ServiceReply signInStudy(const ServiceRequest&, const Pupil*);
    ServiceReply areas(const ServiceRequest&, const Pupil*);
    ServiceReply defaultStudyNo(const ServiceRequest&, const Pupil*);
    ServiceReply registerStudent(const ServiceRequest&, const Pupil*);
    ServiceReply saveCheckpoint(const ServiceRequest&, const Pupil*);
    ServiceReply videoUrl(const ServiceRequest&, const Pupil*);
    ServiceReply jxtUser(const ServiceRequest&, const Pupil*);
    ServiceReply nickname(const ServiceRequest&, const Pupil*);
    ServiceReply feedback(const ServiceRequest&, const Pupil*);

    // The score record of an attempt, placed among the paper's ranking.
    json scoreRecord(const Attempt& attempt) const;
    // The paper's questions with the pupil's answers and points of the attempt.
    json answeredQuestions(const Catalogue::Paper& paper, const Attempt& attempt,
                           bool wrongOnly) const;
    // The paper's ranking: the seeded rows and every pupil's last attempt, best first.
    json paperRows(const std::string& pid) const;
    struct Totals {
        long long papers = 0;
        long long score = 0;
        long long time = 0;
    };
    // The pupil's last attempts summed, over one book or (empty id) over all.
    Totals totals(const std::string& userId, const std::string& bkid) const;

    StandinServer& server_;
    StandinState& state_;
};
