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
    // One own field: filled from the next argument, or a fixed value.
    struct Field {
        Field(const char* fieldName) : name(fieldName) {}
        Field(const char* fieldName, const char* fixedValue) : name(fieldName), fixed(fixedValue) {}
        const char* name;
        const char* fixed = nullptr;
    };

    // The own fields after the identity, in the order they are added.
    std::vector<Field> fields;
    // When set, every argument must be non-empty; otherwise this is reported and nothing sent.
    const char* emptyArgumentMessage = nullptr;

    static const ApiOperation getUserStarLevel, getNumOfChallengeUsers, userProfile, userTerm,
        studyBook, studySection, getStarChart, getPaperScoreByPid, getTotalScoreByBookId,
        getExamQuestionInfo, getPaperScoreByPidAfterTest, getPaperScoreByPidAndSeqidAfterTest,
        attendChallenge, checkIsAttendChallenge, studySaveSjResult, studySaveCTZZSjResult,
        getReplayExamQuestionInfo, studyAnalysis, loginBySingleSignOn, loginByStudyNumber,
        areaQuery, defaultStudyNumber, studentRegister, studySaveStResult, vod, getVideoURL,
        jxtuser, nicknameModify, feedback;

    // The learning platform's further operations, which name the pupil by the stored token.
    static const ApiOperation studentRegisterWithCode, studyBookByToken, studySectionByToken,
        studySectionProcess, studyRecord, studyManFenGuoGuan, studySectionGetmfcg,
        studySaveSjResultByToken, yctkTmList, studyAnalysisByToken, getSubjectSystemErrorRecord,
        getSubjectMyErrorRecord, getStudyAnalysis, getSubjectRecord, getStudyRecord, question,
        questioninfo, questionReply, questionUpload, myReplay, caiyi, caiyiSearch,
        caiyiSearchExtended, photoList, lookPhotos, photoInfo, photoDel, photoAdd, photoModify,
        allPhotos, upLoadPhoto, feedFriendList, feedList, commentList, feedFaBiao, feedReplay,
        primsgList, primsgSend, friendSearch, friendTjList, friendKeySearch, followList, diaryList,
        diaryAdd, diaryModify, diaryDelete, schoolQuery, userTermByToken, message, messageType,
        delMessage, appList, chargeManage, userProfileByToken, userAvatar, userProfileEdit,
        userAvatarUpload, userPayAccount, paymentPasswordEdit, getWishJF, setWishJF;
};
