#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/HttpRequest.h"
#include "platform/net/HttpTask.h"

// A client on one base address: paths are resolved against it (a full address stands for
// itself; with an empty base every path must be a full address). Every outcome arrives on the
// main run loop: the success callback for a status from 200 to 299, the failure callback for a
// transport error or any other status, with the status and body kept.
class HttpClient {
  public:
    struct Options {
        double timeout = 60.0;
        bool acceptGzip = false;
        size_t maxBodyBytes = HttpRequest::kDefaultMaxBodyBytes;
        // Answers are parsed as JSON on the network thread (HttpResponse::parsed).
        bool parseJson = false;
        // Answers are text in the charset their content type names (HttpRequest::decodeText).
        bool decodeText = false;
        // With parseJson, reads the body there instead of plain JSON.
        HttpRequest::Reader reader = nullptr;
    };
    // The client of single form posts: a 10-second time-out and gzip answers, which are text.
    static Options formPostOptions() {
        return {.timeout = 10.0, .acceptGzip = true, .decodeText = true};
    }
    // The same with the answer read on the network thread: as JSON, or by the reader given.
    static Options jsonFormPostOptions(HttpRequest::Reader reader = nullptr) {
        Options options = formPostOptions();
        options.parseJson = true;
        options.reader = reader;
        return options;
    }
    // The client of text answers: service answers and web pages.
    static Options textOptions() { return {.decodeText = true}; }

    explicit HttpClient(std::string baseAddress = "");
    HttpClient(std::string baseAddress, Options options);

    const std::string& baseAddress() const { return base_; }
    const Options& options() const { return options_; }
    // The absolute address of the path, or nothing when it cannot be made one.
    std::optional<std::string> resolve(std::string_view path) const;

    using Callback = HttpTask::Callback;
    std::shared_ptr<HttpTask> get(std::string_view path, Callback success, Callback failure);
    // A POST with an empty body.
    std::shared_ptr<HttpTask> post(std::string_view path, Callback success, Callback failure);
    std::shared_ptr<HttpTask> postForm(std::string_view path, HttpFields fields, Callback success,
                                       Callback failure);
    // The fields as parts first, then the files.
    std::shared_ptr<HttpTask> postMultipart(std::string_view path, HttpFields fields,
                                            std::vector<HttpFilePart> files, Callback success,
                                            Callback failure);
    // Sends a request whose address is a path of this client; the client's options apply.
    std::shared_ptr<HttpTask> send(std::string_view path, HttpRequest request, Callback success,
                                   Callback failure);

  private:
    std::string base_;
    Options options_;
};
