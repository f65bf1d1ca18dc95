#pragma once

#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "standin/ServiceRequest.h"

// The stand-in's request log: one JSON object per request with the path, the HTTP verb, the
// method field, every form field, the body's field names in the order sent and the names of
// the file parts. Passwords and the values that would give the signing secret or a key away are
// written as "***" (empty ones as they are). When a file is given, every request is appended to
// it, one line each; memory keeps only the latest kWindow, for tests to read. Safe to use from
// any thread.
class RequestLog {
  public:
    static constexpr const char* kMask = "***";
    static constexpr size_t kWindow = 1000;

    // Whether the field's value is masked in requests to the path.
    static bool isMasked(const std::string& path, const std::string& field);
    // The entry for a request, masked.
    static json entryFor(const ServiceRequest& request);

    // Appends to the file from now on; false when it cannot be opened.
    bool openFile(const std::filesystem::path& path);
    void record(const ServiceRequest& request);
    // The latest requests, at most kWindow, oldest first.
    std::vector<json> entries() const;
    void clear();

  private:
    mutable std::mutex mutex_;
    std::deque<json> entries_;
    std::ofstream file_;
};
