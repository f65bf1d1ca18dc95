#pragma once

#include <string>

#include "platform/foundation/Json.h"

// The answer a handler gives: status, body and content type.
struct ServiceReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json; charset=utf-8";

    static ServiceReply json(const ::json& value, int status = 200);
    // The challenge service's answer envelope.
    static ServiceReply response(const ::json& payload);
    static ServiceReply error(const std::string& message, int status = 200);
    // The single-sign-on answer.
    static ServiceReply sso(int retCode, const ::json& retObj);
    static ServiceReply text(const std::string& body, const std::string& contentType,
                             int status = 200);
};
