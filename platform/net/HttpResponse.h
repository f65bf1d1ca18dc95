#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/foundation/Json.h"

// The outcome of one exchange. A transport failure has an error text and no status; otherwise
// the status and the body (converted to UTF-8 when the request asked for text) are kept, also when
// the status means failure.
struct HttpResponse {
    long status = 0;
    std::string body;
    std::string contentType;
    std::string error;
    // The body parsed, when the request asked for it and the body is JSON; null otherwise.
    std::shared_ptr<json> parsed;

    static HttpResponse transportError(std::string text) {
        HttpResponse response;
        response.error = std::move(text);
        return response;
    }

    bool transportFailed() const { return !error.empty(); }
    bool succeeded() const { return error.empty() && status >= 200 && status <= 299; }
};
