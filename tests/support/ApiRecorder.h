#pragma once

#include <string>
#include <utility>
#include <vector>

#include "service/ApiDelegate.h"

// A requester that keeps every outcome it is told of.
struct ApiRecorder : ApiDelegate, ApiErrorDelegate {
    void loaded(const json& payload, const std::string& tag) override {
        loads.emplace_back(payload, tag);
    }
    void error(const std::string& message) override { errors.push_back(message); }

    std::vector<std::pair<json, std::string>> loads;
    std::vector<std::string> errors;
};

// A requester that wants no word of failures.
struct SilentRequester : ApiDelegate {
    void loaded(const json& payload, const std::string& tag) override {
        loads.emplace_back(payload, tag);
    }
    std::vector<std::pair<json, std::string>> loads;
};
