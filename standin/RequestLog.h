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
// it, one line each (the file is the owner's alone, 0600); memory keeps only the latest kWindow
// entries within kWindowBytes of written JSON (the newest entry always), for tests to read. Safe
// to use from any thread.
class RequestLog {
  public:
    static constexpr const char* kMask = "***";
    static constexpr size_t kWindow = 1000;
    static constexpr size_t kWindowBytes = 64 * 1024 * 1024;

    explicit RequestLog(size_t windowBytes = kWindowBytes) : windowBytes_(windowBytes) {}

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
    struct Kept {
        json entry;
        size_t bytes;
    };
    std::deque<Kept> entries_;
    size_t bytes_ = 0;
    size_t windowBytes_;
    std::ofstream file_;
};
