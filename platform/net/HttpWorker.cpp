#include "platform/net/HttpWorker.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/foundation/Json.h"
#include "platform/net/CharsetDecoder.h"
#include "platform/net/CurlLibrary.h"
#include "platform/net/FormEncoder.h"
#include "platform/net/HttpTask.h"

namespace {

// Only these are fetched, for the first address and for every redirect.
constexpr const char* allowedProtocols = "http,https";

// The network thread sleeps until a transfer needs it (curl shortens the wait to its own
// timers) or a request or a stop wakes it; this only bounds one sleep.
constexpr int kLongestSleepMs = 24 * 3600 * 1000;

}  // namespace

struct HttpWorker::Transfer {
    const CurlLibrary& curl;
    std::shared_ptr<HttpTask> task;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    std::string formBody;
    std::string received;
    // Set when the body passed the request's cap and the transfer was ended for it.
    bool overCap = false;
    char errorText[CURL_ERROR_SIZE] = {};

    Transfer(const CurlLibrary& library, std::shared_ptr<HttpTask> t, CURL* handle)
        : curl(library), task(std::move(t)), easy(handle) {}
    ~Transfer() {
        if (easy) curl.easy_cleanup(easy);
        curl.mime_free(mime);
        curl.slist_free_all(headers);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    void configure();
    void setBody();
    void setMultipartBody();
    HttpResponse response(CURLcode result) const;
    static size_t appendBody(char* data, size_t size, size_t count, void* target);
};

// curl hands over the body already unpacked, so the cap counts decoded bytes; returning less
// than given ends the transfer.
size_t HttpWorker::Transfer::appendBody(char* data, size_t size, size_t count, void* target) {
    auto* transfer = static_cast<Transfer*>(target);
    const size_t length = size * count;
    // Compared by subtraction so that a sum cannot overflow. received never exceeds the cap, so
    // the difference does not wrap: with a cap of 10 and 8 bytes held, 2 more fit and 3 are
    // refused.
    if (length > transfer->task->request().maxBodyBytes - transfer->received.size()) {
        transfer->overCap = true;
        return 0;
    }
    transfer->received.append(data, length);
    return length;
}

void HttpWorker::Transfer::configure() {
    const HttpRequest& request = task->request();
    // finishDoneTransfers gets from curl's handle back to this object through this pointer.
    curl.easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl.easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, allowedProtocols);
    curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, allowedProtocols);
    // A redirect would send a POST's form, password and token included, wherever it points;
    // a POST takes its redirect answer as the outcome, which is a failure.
    const bool follow = request.method == HttpRequest::Method::Get;
    curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, follow ? 1L : 0L);
    curl.easy_setopt(easy, CURLOPT_MAXREDIRS, HttpRequest::kMaxRedirects);
    // Keeps curl from using signals for time-outs, which would not suit a process with several
    // threads.
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, this);
    // No time-out at all for zero or less; at least a millisecond, at most a day otherwise.
    double seconds = std::min(request.timeout, 86400.0);
    // Zero is curl's value for no time-out, so a tiny positive one must not round down to it:
    // 0.0004 seconds gives 0 after the cast and is raised to 1, while 10 seconds gives 10000.
    long timeoutMs = seconds > 0 ? std::max(1L, static_cast<long>(seconds * 1000)) : 0L;
    curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    // Besides asking for gzip, this makes curl unpack the answer before appendBody sees it.
    if (request.acceptGzip) curl.easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip");
    // Bodies go at once; no waiting for a "100 Continue".
    headers = curl.slist_append(headers, "Expect:");
    // setBody may append a header, so the list is handed to curl only afterwards.
    if (request.method == HttpRequest::Method::Post) setBody();
    curl.easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
}

void HttpWorker::Transfer::setBody() {
    const HttpRequest& request = task->request();
    if (request.encoding == HttpRequest::Encoding::Multipart) return setMultipartBody();
    if (request.encoding == HttpRequest::Encoding::Form) {
        formBody = FormEncoder::encode(request.fields);
        headers = curl.slist_append(
            headers, "Content-Type: application/x-www-form-urlencoded; charset=utf-8");
    }
    curl.easy_setopt(easy, CURLOPT_POST, 1L);
    // The size is given explicitly, so curl does not measure the text. With no encoding formBody
    // is empty and the POST goes out with length 0.
    curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(formBody.size()));
    // curl keeps this pointer without copying the text, which is why formBody is a member and not
    // a local.
    curl.easy_setopt(easy, CURLOPT_POSTFIELDS, formBody.c_str());
}

void HttpWorker::Transfer::setMultipartBody() {
    const HttpRequest& request = task->request();
    mime = curl.mime_init(easy);
    for (const auto& [name, value] : request.fields) {
        curl_mimepart* part = curl.mime_addpart(mime);
        curl.mime_name(part, name.c_str());
        // mime_data copies the bytes, and the explicit length lets them contain zeros.
        curl.mime_data(part, value.data(), value.size());
    }
    for (const auto& file : request.files) {
        curl_mimepart* part = curl.mime_addpart(mime);
        curl.mime_name(part, file.name.c_str());
        curl.mime_filename(part, file.fileName.c_str());
        curl.mime_type(part, file.contentType.c_str());
        curl.mime_data(part, file.bytes.data(), file.bytes.size());
    }
    curl.easy_setopt(easy, CURLOPT_MIMEPOST, mime);
}

HttpResponse HttpWorker::Transfer::response(CURLcode result) const {
    HttpResponse response;
    if (overCap) {
        const size_t cap = task->request().maxBodyBytes;
        response.error = "answer longer than " + std::to_string(cap) + " bytes";
        return response;
    }
    if (result != CURLE_OK) {
        response.error = errorText[0] ? errorText : curl.easy_strerror(result);
        return response;
    }
    curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
    char* contentType = nullptr;
    curl.easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &contentType);
    if (contentType) response.contentType = contentType;
    const HttpRequest& request = task->request();
    const bool text = request.decodeText;
    response.body = text ? CharsetDecoder::decode(received, response.contentType) : received;
    // Converting from another charset can lengthen the text past the cap.
    if (text && response.body.size() > request.maxBodyBytes)
        return HttpResponse::transportError("answer too long once decoded");
    if (!request.parseJson) return response;
    auto value = request.reader ? request.reader(response.body) : Json::parse(response.body);
    if (value) response.parsed = std::make_shared<json>(std::move(*value));
    return response;
}

HttpWorker& HttpWorker::shared() {
    static HttpWorker* worker = new HttpWorker();
    return *worker;
}

// Without the library, or if multi_init fails, multi_ stays null, and start, cancel and launch
// test for that. The global set-up is done before the thread exists.
HttpWorker::HttpWorker() : curl_(CurlLibrary::shared()) {
    if (!curl_) return;
    curl_->global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_->multi_init();
    std::lock_guard lock(mutex_);
    launch();
}

// Call with mutex_ held. A joinable thread_ means one is already there, so repeated calls do
// nothing.
void HttpWorker::launch() {
    if (!multi_ || thread_.joinable()) return;
    stopping_ = false;
    // Never joined but by stop(): the worker is never destroyed, so an exit does not wait.
    thread_ = std::thread([this] { run(); });
}

void HttpWorker::start(std::shared_ptr<HttpTask> task) {
    if (!multi_) return task->complete(HttpResponse::transportError("no network thread"));
    {
        // Waits out a stop in progress, so the task cannot be queued for a thread that is about to
        // end. lifecycle_ is taken before mutex_, here and in stop; the reverse order could
        // deadlock.
        std::lock_guard life(lifecycle_);
        std::lock_guard lock(mutex_);
        launch();
        starts_.push_back(std::move(task));
    }
    // Interrupts multi_poll so the task is taken up at once and not after the rest of its wait.
    // multi_wakeup is the multi call that curl allows from another thread.
    curl_->multi_wakeup(multi_);
}

void HttpWorker::stop() {
    std::lock_guard life(lifecycle_);
    {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) return;
        stopping_ = true;
    }
    curl_->multi_wakeup(multi_);
    // mutex_ is released by now because the thread needs it to see stopping_ and to empty the
    // queues in failAll; holding it here would deadlock.
    thread_.join();
    std::lock_guard lock(mutex_);
    thread_ = std::thread();
}

bool HttpWorker::isRunning() {
    std::lock_guard lock(mutex_);
    return thread_.joinable() && !stopping_;
}

// Called once the task has already left Pending, so this only frees the transfer. It does not
// launch a thread.
void HttpWorker::cancel(std::shared_ptr<HttpTask> task) {
    if (!multi_) return;
    {
        std::lock_guard lock(mutex_);
        cancels_.push_back(std::move(task));
    }
    curl_->multi_wakeup(multi_);
}

void HttpWorker::run() {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
        }
        takeRequests();
        int running = 0;
        curl_->multi_perform(multi_, &running);
        finishDoneTransfers();
        curl_->multi_poll(multi_, nullptr, 0, kLongestSleepMs, nullptr);
    }
    failAll();
}

void HttpWorker::failAll() {
    std::vector<std::shared_ptr<HttpTask>> waiting;
    {
        std::lock_guard lock(mutex_);
        waiting.swap(starts_);
        cancels_.clear();
    }
    for (const auto& task : waiting) task->complete(HttpResponse::transportError("stopped"));
    while (!transfers_.empty()) {
        // This copy keeps the task alive after removeTransfer destroys the Transfer, which may
        // hold the last other reference. Removal also shrinks the map, which ends the loop.
        auto task = transfers_.begin()->second->task;
        removeTransfer(task.get());
        task->complete(HttpResponse::transportError("stopped"));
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
    // Done after the starts, so a task queued and cancelled in the same round is not left running.
    // A task without a transfer is ignored by removeTransfer.
    for (const auto& task : cancels) removeTransfer(task.get());
}

void HttpWorker::addTransfer(const std::shared_ptr<HttpTask>& task) {
    auto transfer = std::make_unique<Transfer>(*curl_, task, takeHandle());
    if (!transfer->easy) return task->complete(HttpResponse::transportError("no transfer handle"));
    transfer->configure();
    if (curl_->multi_add_handle(multi_, transfer->easy) != CURLM_OK)
        return task->complete(HttpResponse::transportError("transfer not started"));
    transfers_[task.get()] = std::move(transfer);
}

void HttpWorker::removeTransfer(HttpTask* task) {
    auto it = transfers_.find(task);
    if (it == transfers_.end()) return;
    curl_->multi_remove_handle(multi_, it->second->easy);
    giveBack(std::exchange(it->second->easy, nullptr));
    transfers_.erase(it);
}

// A handle of an ended transfer serves the next one, its options reset: making one for each
// request costs more than the request's own work on a kept connection.
CURL* HttpWorker::takeHandle() {
    if (spare_.empty()) return curl_->easy_init();
    CURL* easy = spare_.back();
    spare_.pop_back();
    return easy;
}

void HttpWorker::giveBack(CURL* easy) {
    if (!easy) return;
    if (spare_.size() >= kSpareHandles) return curl_->easy_cleanup(easy);
    curl_->easy_reset(easy);
    spare_.push_back(easy);
}

void HttpWorker::finishDoneTransfers() {
    int left = 0;
    while (CURLMsg* message = curl_->multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_->easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // Copied out now because the message does not outlive the handle's removal below.
        CURLcode result = message->data.result;
        // For a task cancelled meanwhile, complete does nothing, but the transfer is still
        // removed.
        transfer->task->complete(transfer->response(result));
        removeTransfer(transfer->task.get());
    }
}
