/*
 * Builds the replies that handlers return: the JSON shapes all end in json(), which writes the
 * value as text and keeps the default content type, while text() takes body, type and status as
 * given.
 */
#include "standin/ServiceReply.h"

ServiceReply ServiceReply::json(const ::json& value, int status) {
    return ServiceReply{status, Json::write(value)};
}

ServiceReply ServiceReply::response(const ::json& payload) {
    return json(::json{{"response", payload}});
}

ServiceReply ServiceReply::error(const std::string& message, int status) {
    return json(::json{{"error", message}}, status);
}

ServiceReply ServiceReply::sso(int retCode, const ::json& retObj) {
    return json(::json{{"retCode", retCode}, {"retObj", retObj}});
}

ServiceReply ServiceReply::text(const std::string& body, const std::string& contentType,
                                int status) {
    return ServiceReply{status, body, contentType};
}
