#include "service/SingleSignOnRequest.h"

#include "app/Settings.h"
#include "platform/foundation/Text.h"
#include "util/StringUtils.h"

namespace {
const char* const kApplication = "qwjds";
}

std::string SingleSignOnRequest::endpoint(bool withEmptyQuery) {
    return Settings::shared().ssoEndpoint + (withEmptyQuery ? "?" : "");
}

std::string SingleSignOnRequest::sign(const std::string& method, const HttpFields& signedFields) {
    std::string text = method + kApplication;
    // Values are joined without names or separators, so their order changes the checksum.
    for (const auto& field : signedFields) text += field.second;
    return md5(text + kApplication + Settings::shared().ssoAppKey);
}

HttpFields SingleSignOnRequest::fields(const std::string& method, const HttpFields& signedFields,
                                       const HttpFields& otherFields) {
    HttpFields fields = {{"method", method},
                         {"appid", kApplication},
                         {"appkey", Settings::shared().ssoAppKey},
                         {"src", kApplication}};
    fields.insert(fields.end(), signedFields.begin(), signedFields.end());
    fields.insert(fields.end(), otherFields.begin(), otherFields.end());
    // The other fields, such as clientip, stay outside the checksum.
    fields.emplace_back("sign", sign(method, signedFields));
    return fields;
}

std::optional<json> SingleSignOnRequest::parseAccountAnswer(const std::string& text) {
    return Json::parse(Text::replacingAll(text, "'", "\""));
}

HttpClient::Options SingleSignOnRequest::accountOptions() {
    return HttpClient::jsonFormPostOptions(&SingleSignOnRequest::parseAccountAnswer);
}
