#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "standin/ServiceRequest.h"

// The two request signatures, checked the way the client makes them. The secret and the key are
// settings; neither they nor a signed text are ever logged.
class SignatureCheck {
  public:
    // Fixed fields of every challenge request.
    static constexpr std::string_view kVersion = "1.1.0";
    static constexpr std::string_view kSource = "iPhone";
    // Fixed fields of every single-sign-on request.
    static constexpr std::string_view kSsoAppId = "qwjds";
    static constexpr std::string_view kSsoSrc = "qwjds";

    SignatureCheck(std::string signingSecret, std::string ssoAppKey);

    // `sign` of a challenge request: MD5 over the secret, the fixed fields' names and values in
    // alphabetical order, and the secret again.
    std::string challengeSign(std::string_view imei, std::string_view method,
                              std::string_view timestamp) const;
    // True when the fixed fields hold their values and `sign` matches them.
    bool checkChallenge(const ServiceRequest& request) const;

    // `sign` of a single-sign-on request: MD5 over the method, the app id, the method's signed
    // values, the app id again and the application key.
    std::string ssoSign(std::string_view method, const std::vector<std::string>& values) const;
    // True for a known method whose fixed fields hold their values and whose `sign` matches.
    bool checkSso(const ServiceRequest& request) const;

    // The fields a single-sign-on method signs, in order; nothing for an unknown method.
    static const std::vector<std::string>* ssoSignedFields(std::string_view method);

  private:
    std::string signingSecret_;
    std::string ssoAppKey_;
};
