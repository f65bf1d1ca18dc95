#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "standin/SignatureCheck.h"
#include "standin/StandinPaths.h"
#include "standin/StandinServer.h"
#include "tests/standin/StandinClient.h"

// A stand-in opened on the source tree's seed data, on an ephemeral loopback port, with
// requests signed by the stand-in's own signing rules.
class SeededStandin : public ::testing::Test {
  protected:
    using Fields = StandinClient::Fields;

    // The seeded pupils: 小明同学 (not joined yet) and 花花 (joined).
    static constexpr const char* kXiaoming = "430102140017";
    static constexpr const char* kXiaomingAccount = "qwxm2014";
    static constexpr const char* kXiaomingPassword = "xm2014ab";
    static constexpr const char* kHuahua = "430103150023";

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(server.open(error)) << error;
        port = server.start(0);
        ASSERT_GT(port, 0);
    }

    // A challenge operation with the fixed fields and its `sign`.
    Fields signedFields(const std::string& method, Fields fields) const {
        const std::string imei = "0A1B2C3D4E5F", timestamp = "1766000000";
        fields["method"] = method;
        fields["timestamp"] = timestamp;
        fields["imei"] = imei;
        fields["v"] = std::string(SignatureCheck::kVersion);
        fields["source"] = std::string(SignatureCheck::kSource);
        fields["sign"] = server.signatures().challengeSign(imei, method, timestamp);
        return fields;
    }

    json call(const std::string& script, const std::string& method, Fields fields = {}) {
        StandinClient client(port);
        return StandinClient::bodyJson(
            client.post(StandinPaths::kServiceRoot + script, signedFields(method, fields)));
    }
    // The payload of an answer, or null for an error answer.
    json payload(const std::string& script, const std::string& method, Fields fields = {}) {
        json answer = call(script, method, std::move(fields));
        EXPECT_TRUE(answer.contains("response")) << method << ": " << answer.dump();
        return answer.value("response", json());
    }

    // A single-sign-on request signed over the method's signed fields; the raw answer text.
    std::string ssoText(const std::string& method, Fields fields) {
        fields["method"] = method;
        fields["appid"] = std::string(SignatureCheck::kSsoAppId);
        fields["src"] = std::string(SignatureCheck::kSsoSrc);
        fields["appkey"] = server.settings().ssoAppKey;
        std::vector<std::string> values;
        if (const auto* names = SignatureCheck::ssoSignedFields(method))
            for (const auto& name : *names) values.push_back(fields[name]);
        fields["sign"] = server.signatures().ssoSign(method, values);
        StandinClient client(port);
        auto result = client.post(StandinPaths::kSso, fields);
        return result && result->status == 200 ? result->body : std::string();
    }
    // The answer after the account screens' quote fix.
    json sso(const std::string& method, Fields fields) {
        std::string text = ssoText(method, std::move(fields));
        std::replace(text.begin(), text.end(), '\'', '"');
        return Json::parse(text).value_or(nullptr);
    }

    // Signs in with the platform account; the answer's payload.
    json signIn(const std::string& account = kXiaomingAccount,
                const std::string& password = kXiaomingPassword) {
        return payload("Challenge.php", "login.challenge.sso",
                       {{"uid", account}, {"pwd", password}});
    }

    StandinServer server;
    int port = -1;
};
