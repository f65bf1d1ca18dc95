#pragma once

#include <httplib.h>

#include <map>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/net/Md5.h"

// A small HTTP client for the stand-in tests, which signs requests by the rules themselves
// rather than through the stand-in's own helper.
class StandinClient {
  public:
    using Fields = std::map<std::string, std::string>;

    explicit StandinClient(int port) : http_("127.0.0.1", port) {
        http_.set_connection_timeout(5);
        http_.set_read_timeout(30);
    }

    static std::string challengeSign(const std::string& secret, const std::string& imei,
                                     const std::string& method, const std::string& timestamp) {
        return Md5::hexUpper(secret + "imei" + imei + "method" + method + "sourceiPhone" +
                             "timestamp" + timestamp + "v1.1.0" + secret);
    }

    // The operation's own fields with the fixed fields and a correct `sign`.
    static Fields signedChallenge(const std::string& secret, const std::string& method,
                                  Fields fields = {}) {
        const std::string imei = "0A1B2C3D4E5F", timestamp = "1400000000";
        fields["method"] = method;
        fields["timestamp"] = timestamp;
        fields["imei"] = imei;
        fields["v"] = "1.1.0";
        fields["source"] = "iPhone";
        fields["sign"] = challengeSign(secret, imei, method, timestamp);
        return fields;
    }

    // A single-sign-on request with the fixed fields and a `sign` over the given values.
    static Fields signedSso(const std::string& appKey, const std::string& method,
                            const std::string& signedValues, Fields fields = {}) {
        fields["method"] = method;
        fields["appid"] = "qwjds";
        fields["appkey"] = appKey;
        fields["src"] = "qwjds";
        fields["sign"] = Md5::hexUpper(method + "qwjds" + signedValues + "qwjds" + appKey);
        return fields;
    }

    httplib::Result post(const std::string& path, const Fields& fields) {
        httplib::Params params(fields.begin(), fields.end());
        return http_.Post(path.c_str(), params);
    }

    httplib::Result postMultipart(const std::string& path,
                                  const httplib::MultipartFormDataItems& items) {
        return http_.Post(path.c_str(), items);
    }

    httplib::Result get(const std::string& path) { return http_.Get(path.c_str()); }

    // The body of a 200 answer as JSON; null for anything else.
    static json bodyJson(const httplib::Result& result) {
        if (!result || result->status != 200) return nullptr;
        return Json::parse(result->body).value_or(nullptr);
    }

  private:
    httplib::Client http_;
};
