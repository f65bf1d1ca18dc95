#pragma once

#include <string>

// Why something failed, as delegates are told it.
struct NSError {
    std::string domain;
    long code = 0;
    std::string localizedDescription;
};

namespace NSURLError {
constexpr const char* domain = "NSURLErrorDomain";
constexpr long unsupportedURL = -1002;
constexpr long cannotConnectToHost = -1004;
constexpr long badServerResponse = -1011;
}  // namespace NSURLError
