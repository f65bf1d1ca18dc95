/*
 * Recomputes a request's MD5 signature from its fields and the configured secrets and compares it
 * with the `sign` that was sent. Each check tests the fixed fields first, then calls its sign
 * function and gives both texts to sameText(). No member changes after construction, and the
 * server's workers call the checks without a lock.
 */
#include "standin/SignatureCheck.h"

#include <map>
#include <utility>

#include "platform/net/Md5.h"

namespace {

// Compares in time independent of where the texts differ.
bool sameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    // XOR gives 0 for equal bytes and OR keeps every bit once set, so a difference is remembered
    // without leaving the loop.
    for (size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace

SignatureCheck::SignatureCheck(std::string signingSecret, std::string ssoAppKey)
    : signingSecret_(std::move(signingSecret)), ssoAppKey_(std::move(ssoAppKey)) {}

std::string SignatureCheck::challengeSign(std::string_view imei, std::string_view method,
                                          std::string_view timestamp) const {
    std::string text = signingSecret_;
    // Names and values follow each other without separators: an imei of 12 and the method login
    // give `imei12methodlogin`.
    text.append("imei").append(imei);
    text.append("method").append(method);
    text.append("source").append(kSource);
    text.append("timestamp").append(timestamp);
    text.append("v").append(kVersion);
    text.append(signingSecret_);
    return Md5::hexUpper(text);
}

bool SignatureCheck::checkChallenge(const ServiceRequest& request) const {
    for (const char* name : {"imei", "method", "timestamp", "sign"})
        if (!request.has(name)) return false;
    // These two need no test for presence: a missing field reads as empty text, which differs from
    // the constant.
    if (request.field("v") != kVersion || request.field("source") != kSource) return false;
    return sameText(request.field("sign"), challengeSign(request.field("imei"), request.method(),
                                                         request.field("timestamp")));
}

std::string SignatureCheck::ssoSign(std::string_view method,
                                    const std::vector<std::string>& values) const {
    std::string text(method);
    text.append(kSsoAppId);
    for (const auto& value : values) text.append(value);
    text.append(kSsoAppId);
    text.append(ssoAppKey_);
    return Md5::hexUpper(text);
}

bool SignatureCheck::checkSso(const ServiceRequest& request) const {
    const auto* signedFields = ssoSignedFields(request.method());
    if (!signedFields || !request.has("sign")) return false;
    if (request.field("appid") != kSsoAppId || request.field("src") != kSsoSrc ||
        !sameText(request.field("appkey"), ssoAppKey_))
        return false;
    std::vector<std::string> values;
    // A signed field that was not sent counts as empty text.
    for (const auto& name : *signedFields) values.push_back(request.field(name));
    return sameText(request.field("sign"), ssoSign(request.method(), values));
}

// A method without a row here fails checkSso(), so a new one needs a row both here and in
// SsoOperations::methods(). The pointer stays valid because the table is static.
const std::vector<std::string>* SignatureCheck::ssoSignedFields(std::string_view method) {
    static const std::map<std::string, std::vector<std::string>, std::less<>> table = {
        {"token.sso", {"studycode", "token"}},
        {"user.app.getuserinfobymobile", {"mobile"}},
        {"user.app.sendaccpass", {"mobile"}},
        {"user.app.userreg", {"mobile"}},
    };
    auto found = table.find(method);
    return found == table.end() ? nullptr : &found->second;
}
