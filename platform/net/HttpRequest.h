#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Json.h"

// Form fields in the order they go on the wire.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

// One file part of a multipart body.
struct HttpFilePart {
    std::string name;
    std::string fileName;
    std::string contentType;
    std::string bytes;
};

// What one exchange sends: the address is absolute by the time a request is made.
struct HttpRequest {
    enum class Method { Get, Post };
    // How the fields and files go into the body; None sends an empty body (or none, for GET).
    enum class Encoding { None, Form, Multipart };

    Method method = Method::Get;
    std::string url;
    Encoding encoding = Encoding::None;
    HttpFields fields;
    std::vector<HttpFilePart> files;
    double timeout = 60.0;
    bool acceptGzip = false;
    // The answer's body is refused past this many bytes, counted after unpacking.
    size_t maxBodyBytes = kDefaultMaxBodyBytes;
    // The body is parsed as JSON on the network thread (HttpResponse::parsed).
    bool parseJson = false;
    // The body is text, converted to UTF-8 from the charset its content type names; otherwise
    // (pictures, files) the bytes stay as received.
    bool decodeText = false;
    // Reads the body there instead of plain JSON, e.g. to keep only the part a screen uses.
    using Reader = std::optional<json> (*)(const std::string& body);
    Reader reader = nullptr;

    // Fits the largest real answer (a paper of 1000 questions is about 300 KB) with room.
    static constexpr size_t kDefaultMaxBodyBytes = 16 * 1024 * 1024;
    // GETs follow at most this many redirects; a POST follows none.
    static constexpr long kMaxRedirects = 5;
};
