#include "platform/net/HttpClient.h"

#include <utility>

#include "platform/foundation/RunLoop.h"
#include "platform/net/CurlLibrary.h"
#include "platform/net/HttpWorker.h"

namespace {

// curl's URL parser resolves a relative reference against the address it already holds.
std::optional<std::string> resolveAgainst(const std::string& base, std::string_view path) {
    const CurlLibrary* curl = CurlLibrary::shared();
    if (!curl) return std::nullopt;
    CURLU* url = curl->url();
    if (!url) return std::nullopt;
    // Lets the parser accept schemes curl cannot fetch. Which ones are fetched is decided by the
    // protocol list set on the transfer in HttpWorker.
    const unsigned flags = CURLU_NON_SUPPORT_SCHEME;
    bool ok = base.empty() || curl->url_set(url, CURLUPART_URL, base.c_str(), flags) == CURLUE_OK;
    // The second url_set on the same handle does the resolving. With a base path of "/api/",
    // "login" gives "/api/login"; with "/api", the last segment is replaced and the result is
    // "/login". With an empty base nothing is held yet, so a relative path fails here.
    ok = ok && curl->url_set(url, CURLUPART_URL, std::string(path).c_str(), flags) == CURLUE_OK;
    char* text = nullptr;
    ok = ok && curl->url_get(url, CURLUPART_URL, &text, 0) == CURLUE_OK;
    std::optional<std::string> result;
    if (ok) result = text;
    // The text belongs to curl and was copied into result above. It is still null if a step
    // failed, which curl's free accepts.
    curl->free(text);
    curl->url_cleanup(url);
    return result;
}

}  // namespace

HttpClient::HttpClient(std::string baseAddress) : base_(std::move(baseAddress)) {}

HttpClient::HttpClient(std::string baseAddress, Options options)
    : base_(std::move(baseAddress)), options_(options) {}

std::optional<std::string> HttpClient::resolve(std::string_view path) const {
    return resolveAgainst(base_, path);
}

std::shared_ptr<HttpTask> HttpClient::get(std::string_view path, Callback success,
                                          Callback failure) {
    return send(path, HttpRequest(), std::move(success), std::move(failure));
}

std::shared_ptr<HttpTask> HttpClient::post(std::string_view path, Callback success,
                                           Callback failure) {
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    return send(path, std::move(request), std::move(success), std::move(failure));
}

std::shared_ptr<HttpTask> HttpClient::postForm(std::string_view path, HttpFields fields,
                                               Callback success, Callback failure) {
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.encoding = HttpRequest::Encoding::Form;
    request.fields = std::move(fields);
    return send(path, std::move(request), std::move(success), std::move(failure));
}

std::shared_ptr<HttpTask> HttpClient::postMultipart(std::string_view path, HttpFields fields,
                                                    std::vector<HttpFilePart> files,
                                                    Callback success, Callback failure) {
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.encoding = HttpRequest::Encoding::Multipart;
    request.fields = std::move(fields);
    request.files = std::move(files);
    return send(path, std::move(request), std::move(success), std::move(failure));
}

std::shared_ptr<HttpTask> HttpClient::send(std::string_view path, HttpRequest request,
                                           Callback success, Callback failure) {
    auto url = resolve(path);
    request.url = url.value_or("");
    request.timeout = options_.timeout;
    request.acceptGzip = options_.acceptGzip;
    request.maxBodyBytes = options_.maxBodyBytes;
    request.parseJson = options_.parseJson;
    request.decodeText = options_.decodeText;
    request.reader = options_.reader;
    auto task =
        std::make_shared<HttpTask>(std::move(request), std::move(success), std::move(failure));
    RunLoop::main().beginActivity();
    if (!url) {
        std::string why;
        const bool loaded = CurlLibrary::shared(&why) != nullptr;
        task->complete(HttpResponse::transportError(loaded ? "not a valid address"
                                                           : "no HTTP library: " + why));
        return task;
    }
    HttpWorker::shared().start(task);
    return task;
}
