#include "standin/SsoOperations.h"

#include <gtest/gtest.h>

#include "standin/StandinState.h"
#include "tests/standin/SeededStandin.h"

namespace {

class SsoOperationsTest : public SeededStandin {
  protected:
    // Missing members become empty strings, so an empty object sends a request without a token
    // value. An answer that is not an object, or has no retCode, gives -1, which differs from the
    // accepting code 0.
    int check(const json& signedIn) {
        json answer = sso("token.sso", {{"studycode", signedIn.value("JXTCODE", "")},
                                        {"token", signedIn.value("TOKEN", "")},
                                        {"source", "qwjdsiphone"},
                                        {"clientip", ""}});
        return answer.is_object() ? answer.value("retCode", -1) : -1;
    }
};

TEST_F(SsoOperationsTest, TheTokenOfTheLastSignInIsAcceptedUntilRefused) {
    json first = signIn();
    EXPECT_EQ(check(first), 0);

    // Refusal is a switch on the server and does not use up the token: once it is off again, the
    // same token is accepted.
    server.refuseTokens(true);
    EXPECT_EQ(check(first), SsoOperations::kRefused);
    server.refuseTokens(false);
    EXPECT_EQ(check(first), 0);

    server.setFault("token.sso", *Fault::parse("error"));
    EXPECT_EQ(check(first), SsoOperations::kRefused) << "the command line's way to refuse";
    server.clearFaults();

    // A new sign-in replaces the token, so the one in `first` is stale from here on.
    json elsewhere = signIn();
    EXPECT_EQ(check(elsewhere), 0);
    EXPECT_EQ(check(first), SsoOperations::kRefused) << "signed in on another device";
    EXPECT_EQ(check(json::object()), SsoOperations::kRefused) << "no token at all";
}

TEST_F(SsoOperationsTest, AWrongSignatureIsStillRefused) {
    json first = signIn();
    StandinClient client(port);
    // The key and the token are both good, and only the signed values are wrong, so the refusal
    // can come from nothing but the signature.
    auto fields =
        StandinClient::signedSso(server.settings().ssoAppKey, "token.sso", "forged",
                                 {{"studycode", first["JXTCODE"]}, {"token", first["TOKEN"]}});
    EXPECT_EQ(StandinClient::bodyJson(client.post(StandinPaths::kSso, fields))["retCode"], 1);

    auto challenge = signedFields("user.profile", {{"token", kXiaoming}});
    // Thirty-two zeros have the length and alphabet of an MD5 sign, so the value is refused for
    // not matching and not for its form.
    challenge["sign"] = std::string(32, '0');
    json refused = StandinClient::bodyJson(client.post("/mobservice/User.php", challenge));
    EXPECT_EQ(refused, json({{"error", "签名错误"}}));
}

TEST_F(SsoOperationsTest, AccountsOfAMobileTheirPasswordsAndNewAccounts) {
    std::string raw = ssoText("user.app.getuserinfobymobile", {{"mobile", "13812345678"}});
    EXPECT_EQ(raw.find('"'), std::string::npos) << "answered with single quotes: " << raw;
    json found = sso("user.app.getuserinfobymobile", {{"mobile", "13812345678"}});
    ASSERT_EQ(found["retObj"].size(), 2u) << found.dump();
    EXPECT_EQ(found["retObj"][0],
              json({{"stuname", "王小明"}, {"studentid", "qwxm2014"}, {"t", "1"}}));
    EXPECT_EQ(found["retObj"][1]["studentid"], kXiaoming);
    // A mobile without accounts is answered with an empty list, not with an error. The
    // registration below relies on this number starting out empty.
    EXPECT_EQ(sso("user.app.getuserinfobymobile", {{"mobile", "13000000000"}})["retObj"],
              json::array());

    auto sendPassword = [this](const std::string& account) {
        return sso("user.app.sendaccpass",
                   {{"mobile", "13812345678"}, {"jxtcode", account}, {"type", "1"}})["retCode"];
    };
    EXPECT_EQ(sendPassword("qwxm2014"), 0);
    EXPECT_EQ(sendPassword("qwhh2015"), 1) << "not bound to that mobile";
    // The refused request must leave no trace, so the list holds the one account that was
    // accepted.
    EXPECT_EQ(server.state().pupils().passwordMessages(), std::vector<std::string>{"qwxm2014"});

    json created = sso("user.app.userreg", {{"mobile", "13000000000"},
                                            {"gradecode", "3"},
                                            {"truename", "新同学"},
                                            {"loginpwd", "ab12cd34"},
                                            {"usertype", "2"}});
    ASSERT_EQ(created["retCode"], 0);
    std::string account = created["retObj"][0]["studycode"];
    EXPECT_LE(account.size(), 11u) << "a platform account signs in by the short form";
    // Signing in with the returned account and the chosen password shows that the registration
    // made a usable account, and the profile then shows that its grade was stored.
    json signedIn = signIn(account, "ab12cd34");
    ASSERT_TRUE(signedIn.contains("STUDYNO")) << signedIn.dump();
    json profile =
        payload("User.php", "user.profile", {{"token", signedIn["STUDYNO"].dump()}})["user"][0];
    EXPECT_EQ(profile["GRADEID"], "3");
    // This number had no accounts before, so the single registration accounts for both entries.
    EXPECT_EQ(sso("user.app.getuserinfobymobile", {{"mobile", "13000000000"}})["retObj"].size(),
              2u);
}

}  // namespace
