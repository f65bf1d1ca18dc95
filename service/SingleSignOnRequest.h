#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"

// The one rule by which every request to the single-sign-on endpoint is formed and read.
class SingleSignOnRequest {
  public:
    // The configured endpoint ("/SSO.ashx"); the account screens write it with an empty query.
    static std::string endpoint(bool withEmptyQuery = false);
    // method, appid, appkey, src, the signed own fields, the other own fields, then sign.
    static HttpFields fields(const std::string& method, const HttpFields& signedFields,
                             const HttpFields& otherFields = {});
    // md5 of method, "qwjds", the signed values in order, "qwjds" and the application key.
    static std::string sign(const std::string& method, const HttpFields& signedFields);
    // The account screens' reading: every "'" taken for a double quote, then JSON.
    static std::optional<json> parseAccountAnswer(const std::string& text);
    // The account screens' client: form posts whose answers are read so on the network thread.
    static HttpClient::Options accountOptions();
};
