/*
 * Pins how the two kinds of request are signed and when a request is accepted, using digests
 * written out as constants and good requests altered one part at a time. Two builders return a
 * correctly signed request of each kind; a test changes its copy and asks checkChallenge or
 * checkSso for the verdict. The signs come from challengeSign and ssoSign, which are also compared
 * with an MD5 over the joined text. No server is started, so a failure here concerns the signing
 * rules and not the transport.
 */
#include "standin/SignatureCheck.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/net/Md5.h"

namespace {

// The sign constants in the two builders depend on these values, the challenge one on kSecret and
// the single sign-on one on kKey, so changing either value calls for a new digest as well.
const std::string kSecret = "qwjd";
const std::string kKey = "5b8e2f0a";

ServiceRequest challengeRequest() {
    ServiceRequest request;
    request.path = "/mobservice/Challenge.php";
    request.fields = {{"method", "check.is.attend"},
                      {"timestamp", "1400000000"},
                      {"imei", "0A1B2C3D4E5F"},
                      {"v", "1.1.0"},
                      {"source", "iPhone"},
                      {"token", "u1"},
                      {"sign", "87C7281B9DC244E1139713F20EA0EB4C"}};
    return request;
}

// The signed text is the method, "qwjds", the empty studycode, the token, "qwjds" and the key,
// joined without separators: token.ssoqwjdsTK123qwjds5b8e2f0a. The fields source and clientip stay
// outside it.
ServiceRequest tokenCheckRequest() {
    ServiceRequest request;
    request.path = "/SSO.ashx";
    request.fields = {{"method", "token.sso"},
                      {"appid", "qwjds"},
                      {"appkey", kKey},
                      {"src", "qwjds"},
                      {"studycode", ""},
                      {"token", "TK123"},
                      {"source", "qwjdsiphone"},
                      {"clientip", "10.0.0.2"},
                      {"sign", "826C8A755B494FC62216A269CE4A8D38"}};
    return request;
}

TEST(SignatureCheckTest, ChallengeSignOfTheWorkedExample) {
    SignatureCheck check(kSecret, kKey);
    // The pairs stand in alphabetical order of their names, each name directly followed by its
    // value, with the secret at both ends.
    std::string signedText =
        kSecret + "imei0A1B2C3D4E5Fmethodcheck.is.attendsourceiPhonetimestamp1400000000v1.1.0" +
        kSecret;
    EXPECT_EQ(check.challengeSign("0A1B2C3D4E5F", "check.is.attend", "1400000000"),
              Md5::hexUpper(signedText));
    // Worked out apart from this code base.
    EXPECT_EQ(check.challengeSign("0A1B2C3D4E5F", "check.is.attend", "1400000000"),
              "87C7281B9DC244E1139713F20EA0EB4C");
    EXPECT_TRUE(check.checkChallenge(challengeRequest()));
}

TEST(SignatureCheckTest, ChallengeRequestFailsWhenASignedPartDiffers) {
    struct Case {
        const char* what;
        std::function<void(ServiceRequest&)> change;
    };
    // The old sign stays in place while one part changes. Version and source are not arguments of
    // challengeSign, yet altering them must fail too. The lower-case sign has the right digits, so
    // refusing it shows that letter case counts.
    const Case cases[] = {
        {"other imei", [](ServiceRequest& r) { r.fields["imei"] = "0A1B2C3D4E50"; }},
        {"other method", [](ServiceRequest& r) { r.fields["method"] = "check.is.attend2"; }},
        {"other timestamp", [](ServiceRequest& r) { r.fields["timestamp"] = "1400000001"; }},
        {"other version", [](ServiceRequest& r) { r.fields["v"] = "1.1.1"; }},
        {"other source", [](ServiceRequest& r) { r.fields["source"] = "iphone"; }},
        {"lower-case sign",
         [](ServiceRequest& r) { r.fields["sign"] = "87c7281b9dc244e1139713f20ea0eb4c"; }},
        {"no sign", [](ServiceRequest& r) { r.fields.erase("sign"); }},
        {"no imei", [](ServiceRequest& r) { r.fields.erase("imei"); }},
        {"no version", [](ServiceRequest& r) { r.fields.erase("v"); }},
    };
    SignatureCheck check(kSecret, kKey);
    for (const auto& c : cases) {
        ServiceRequest request = challengeRequest();
        c.change(request);
        EXPECT_FALSE(check.checkChallenge(request)) << c.what;
    }
    EXPECT_FALSE(SignatureCheck("abcd", kKey).checkChallenge(challengeRequest())) << "other secret";
}

TEST(SignatureCheckTest, ChallengeSignIgnoresTheOperationsOwnFields) {
    SignatureCheck check(kSecret, kKey);
    ServiceRequest request = challengeRequest();
    // One unsigned field is changed and another added without signing again, so the request passes
    // only if the check leaves both out of the signed text.
    request.fields["token"] = "someone else";
    request.fields["pid"] = "42";
    EXPECT_TRUE(check.checkChallenge(request));
}

TEST(SignatureCheckTest, SsoSignOverMethodAppIdSignedValuesAndKey) {
    SignatureCheck check(kSecret, kKey);
    // The first value is the empty studycode. It adds nothing to the signed text but keeps its
    // place in the list.
    EXPECT_EQ(check.ssoSign("token.sso", {"", "TK123"}), "826C8A755B494FC62216A269CE4A8D38");
    EXPECT_EQ(check.ssoSign("user.app.getuserinfobymobile", {"13800000000"}),
              Md5::hexUpper("user.app.getuserinfobymobileqwjds13800000000qwjds" + kKey));
    EXPECT_TRUE(check.checkSso(tokenCheckRequest()));
}

TEST(SignatureCheckTest, SsoRequestFailsWhenASignedOrFixedPartDiffers) {
    struct Case {
        const char* what;
        std::function<void(ServiceRequest&)> change;
    };
    // A studycode of J1 turns the signed values from TK123 into J1TK123, so the old sign no longer
    // fits. The method token.other has no known list of signed fields and is refused as well.
    const Case cases[] = {
        {"other token", [](ServiceRequest& r) { r.fields["token"] = "TK124"; }},
        {"studycode sent", [](ServiceRequest& r) { r.fields["studycode"] = "J1"; }},
        {"other appkey", [](ServiceRequest& r) { r.fields["appkey"] = "00000000"; }},
        {"other appid", [](ServiceRequest& r) { r.fields["appid"] = "qwjdx"; }},
        {"other src", [](ServiceRequest& r) { r.fields["src"] = "ios"; }},
        {"unknown method", [](ServiceRequest& r) { r.fields["method"] = "token.other"; }},
        {"no sign", [](ServiceRequest& r) { r.fields.erase("sign"); }},
    };
    SignatureCheck check(kSecret, kKey);
    for (const auto& c : cases) {
        ServiceRequest request = tokenCheckRequest();
        c.change(request);
        EXPECT_FALSE(check.checkSso(request)) << c.what;
    }
}

TEST(SignatureCheckTest, SsoUnsignedOwnFieldsDoNotMatter) {
    SignatureCheck check(kSecret, kKey);
    ServiceRequest request = tokenCheckRequest();
    request.fields["clientip"] = "";
    request.fields["source"] = "other";
    EXPECT_TRUE(check.checkSso(request));
}

TEST(SignatureCheckTest, SignedFieldsOfTheSsoMethods) {
    using Names = std::vector<std::string>;
    // The order of the names matters, because the values are joined in this order before hashing.
    EXPECT_EQ(*SignatureCheck::ssoSignedFields("token.sso"), (Names{"studycode", "token"}));
    for (const char* method :
         {"user.app.getuserinfobymobile", "user.app.sendaccpass", "user.app.userreg"})
        EXPECT_EQ(*SignatureCheck::ssoSignedFields(method), Names{"mobile"}) << method;
    // Null tells an unknown method apart from a known one.
    EXPECT_EQ(SignatureCheck::ssoSignedFields("user.app.unknown"), nullptr);
}

}  // namespace
