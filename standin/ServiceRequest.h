#pragma once

#include <map>
#include <string>
#include <vector>

// One file part of a multipart post.
struct FilePart {
    std::string name;
    std::string filename;
    std::string contentType;
    std::string content;
};

// What the stand-in saw of one HTTP request: the path, the verb and the form fields from the
// query and the body, in one map (the first value of a repeated field wins).
struct ServiceRequest {
    using Fields = std::map<std::string, std::string>;

    std::string path;
    std::string verb;
    Fields fields;
    // The names of the body's fields in the order they were sent.
    std::vector<std::string> order;
    std::vector<FilePart> files;

    // The field's value, or empty text when it was not sent.
    std::string field(const std::string& name) const {
        auto found = fields.find(name);
        return found == fields.end() ? std::string() : found->second;
    }
    bool has(const std::string& name) const { return fields.count(name) > 0; }
    std::string method() const { return field("method"); }
};
