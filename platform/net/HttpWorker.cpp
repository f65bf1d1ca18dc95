#include "platform/net/HttpWorker.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/net/CharsetDecoder.h"
#include "platform/net/FormEncoder.h"
#include "platform/net/HttpTask.h"

namespace {

constexpr long maxRedirects = 10;
// Only these are fetched, for the first address and for every redirect.
constexpr const char* allowedProtocols = "http,https";

size_t appendBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

}  // namespace

struct HttpWorker::Transfer {
    std::shared_ptr<HttpTask> task;
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    std::string formBody;
    std::string received;
    char errorText[CURL_ERROR_SIZE] = {};

    explicit Transfer(std::shared_ptr<HttpTask> t) : task(std::move(t)) {}
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_mime_free(mime);
        curl_slist_free_all(headers);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    void configure();
    void setBody();
    void setMultipartBody();
    HttpResponse response(CURLcode result) const;
};

void HttpWorker::Transfer::configure() {
    const HttpRequest& request = task->request();
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, allowedProtocols);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, allowedProtocols);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, maxRedirects);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &received);
    // No time-out at all for zero or less; at least a millisecond, at most a day otherwise.
    double seconds = std::min(request.timeout, 86400.0);
    long timeoutMs = seconds > 0 ? std::max(1L, static_cast<long>(seconds * 1000)) : 0L;
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    if (request.acceptGzip) curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip");
    // Bodies go at once; no waiting for a "100 Continue".
    headers = curl_slist_append(headers, "Expect:");
    if (request.method == HttpRequest::Method::Post) setBody();
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
}

void HttpWorker::Transfer::setBody() {
    const HttpRequest& request = task->request();
    if (request.encoding == HttpRequest::Encoding::Multipart) return setMultipartBody();
    if (request.encoding == HttpRequest::Encoding::Form) {
        formBody = FormEncoder::encode(request.fields);
        headers = curl_slist_append(
            headers, "Content-Type: application/x-www-form-urlencoded; charset=utf-8");
    }
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(formBody.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, formBody.c_str());
}

void HttpWorker::Transfer::setMultipartBody() {
    const HttpRequest& request = task->request();
    mime = curl_mime_init(easy);
    for (const auto& [name, value] : request.fields) {
        curl_mimepart* part = curl_mime_addpart(mime);
        curl_mime_name(part, name.c_str());
        curl_mime_data(part, value.data(), value.size());
    }
    for (const auto& file : request.files) {
        curl_mimepart* part = curl_mime_addpart(mime);
        curl_mime_name(part, file.name.c_str());
        curl_mime_filename(part, file.fileName.c_str());
        curl_mime_type(part, file.contentType.c_str());
        curl_mime_data(part, file.bytes.data(), file.bytes.size());
    }
    curl_easy_setopt(easy, CURLOPT_MIMEPOST, mime);
}

HttpResponse HttpWorker::Transfer::response(CURLcode result) const {
    HttpResponse response;
    if (result != CURLE_OK) {
        response.error = errorText[0] ? errorText : curl_easy_strerror(result);
        return response;
    }
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
    char* contentType = nullptr;
    curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &contentType);
    if (contentType) response.contentType = contentType;
    response.body = CharsetDecoder::decode(received, response.contentType);
    return response;
}

HttpWorker& HttpWorker::shared() {
    static HttpWorker* worker = new HttpWorker();
    return *worker;
}

HttpWorker::HttpWorker() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    if (multi_) std::thread([this] { run(); }).detach();
}

void HttpWorker::start(std::shared_ptr<HttpTask> task) {
    if (!multi_) return task->complete(HttpResponse::transportError("no network thread"));
    {
        std::lock_guard lock(mutex_);
        starts_.push_back(std::move(task));
    }
    curl_multi_wakeup(multi_);
}

void HttpWorker::cancel(std::shared_ptr<HttpTask> task) {
    if (!multi_) return;
    {
        std::lock_guard lock(mutex_);
        cancels_.push_back(std::move(task));
    }
    curl_multi_wakeup(multi_);
}

void HttpWorker::run() {
    for (;;) {
        takeRequests();
        int running = 0;
        curl_multi_perform(multi_, &running);
        finishDoneTransfers();
        curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
}

void HttpWorker::takeRequests() {
    std::vector<std::shared_ptr<HttpTask>> starts, cancels;
    {
        std::lock_guard lock(mutex_);
        starts.swap(starts_);
        cancels.swap(cancels_);
    }
    for (const auto& task : starts)
        if (!task->isCancelled()) addTransfer(task);
    for (const auto& task : cancels) removeTransfer(task.get());
}

void HttpWorker::addTransfer(const std::shared_ptr<HttpTask>& task) {
    auto transfer = std::make_unique<Transfer>(task);
    if (!transfer->easy) return task->complete(HttpResponse::transportError("no transfer handle"));
    transfer->configure();
    if (curl_multi_add_handle(multi_, transfer->easy) != CURLM_OK)
        return task->complete(HttpResponse::transportError("transfer not started"));
    transfers_[task.get()] = std::move(transfer);
}

void HttpWorker::removeTransfer(HttpTask* task) {
    auto it = transfers_.find(task);
    if (it == transfers_.end()) return;
    curl_multi_remove_handle(multi_, it->second->easy);
    transfers_.erase(it);
}

void HttpWorker::finishDoneTransfers() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        CURLcode result = message->data.result;
        transfer->task->complete(transfer->response(result));
        removeTransfer(transfer->task.get());
    }
}
