#pragma once

#include <string>
#include <utility>
#include <vector>

// The wire form of one challenge-service operation.
struct ApiOperation {
    // How the operation names the pupil in its identity field.
    enum class Identity { None, Explicit, StoredToken };

    const char* script;
    const char* method;
    Identity identity;
    // "token" for most, "uid" for the short-account sign-in.
    const char* identityField;
    // Only a few operations tell the requester that the network is unreachable.
    bool reportsOffline;
    // The own fields after the identity, in the order they are added.
    std::vector<const char*> fields;
    // Fixed own fields that follow them.
    std::vector<std::pair<const char*, const char*>> fixedFields;

    static const ApiOperation getUserStarLevel, getNumOfChallengeUsers, userProfile, userTerm,
        studyBook, studySection, getStarChart, getPaperScoreByPid, getTotalScoreByBookId,
        getExamQuestionInfo, getPaperScoreByPidAfterTest, getPaperScoreByPidAndSeqidAfterTest,
        attendChallenge, checkIsAttendChallenge, studySaveSjResult, studySaveCTZZSjResult,
        getReplayExamQuestionInfo, studyAnalysis, loginBySingleSignOn, loginByStudyNumber,
        areaQuery, defaultStudyNumber, studentRegister, studySaveStResult, vod, getVideoURL,
        jxtuser, nicknameModify, feedback;
};
