#pragma once

#include <string>
#include <utility>
#include <vector>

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
};
