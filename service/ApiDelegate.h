#pragma once

#include <string>

#include "platform/foundation/Json.h"

// What a requester of the challenge service implements. Every requester takes the payload with
// its request tag; the other methods are optional, each its own interface.
struct ApiDelegate {
    virtual ~ApiDelegate() = default;
    // payload: the answer's "response" (null when missing), or the whole answer for "studeid".
    virtual void loaded(const json& payload, const std::string& tag) = 0;
};

// A failure message, when the requester wants to hear of failures.
struct ApiErrorDelegate {
    virtual ~ApiErrorDelegate() = default;
    virtual void error(const std::string& message) = 0;
};

// The payload alone, after loaded(payload, tag).
struct ApiPayloadDelegate {
    virtual ~ApiPayloadDelegate() = default;
    virtual void loaded(const json& payload) = 0;
};

// A failure message with the tag, in place of error(message).
struct ApiTaggedErrorDelegate {
    virtual ~ApiTaggedErrorDelegate() = default;
    virtual void error(const std::string& message, const std::string& tag) = 0;
};

// A requester that keeps the payload takes it: the parsed answer is moved to it, and loaded()
// is not called.
struct ApiTakingDelegate {
    virtual ~ApiTakingDelegate() = default;
    virtual void taken(json&& payload, const std::string& tag) = 0;
};
