#include "standin/StandinServer.h"

#include <httplib.h>
#include <sys/socket.h>
#include <zlib.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <utility>

#include "standin/ChallengeOperations.h"
#include "standin/DeadlineHttpServer.h"
#include "standin/FurtherOperations.h"
#include "standin/SideAddresses.h"
#include "standin/SsoOperations.h"
#include "standin/StandinPaths.h"
#include "standin/StandinState.h"

namespace {

constexpr const char* kHost = "127.0.0.1";
// Enough workers that a few dozen clients sending slowly leave others served; each of them
// is dropped once a read waits longer than the time-out, or its request is not all there by
// the settings' deadline.
constexpr size_t kWorkers = 64;
constexpr time_t kReadTimeoutSeconds = 2;
constexpr time_t kWriteTimeoutSeconds = 5;
constexpr int kBacklog = 128;
// Sent with status 200, so a client that looks at the status alone goes on to parse this as JSON.
constexpr const char* kNonJsonBody =
    "<html><head><title>503 Service Unavailable</title></head>"
    "<body><h1>Service Unavailable</h1></body></html>";

ServiceRequest requestHead(const httplib::Request& http) {
    ServiceRequest request;
    request.path = http.path;
    request.verb = http.method;
    // emplace() leaves an existing entry alone. As the query is stored before the body is read, a
    // query value also wins over a body field of the same name.
    for (const auto& [name, value] : http.params) request.fields.emplace(name, value);
    return request;
}

// The field names of a form body, in order: the parsed form keeps them sorted.
std::vector<std::string> fieldOrder(const std::string& body) {
    std::vector<std::string> names;
    size_t start = 0;
    // `b=2&a=1&b=3` gives b, a, b: repeats are kept and empty pairs skipped. A pair without `=` is
    // taken whole as a name.
    while (start < body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        std::string pair = body.substr(start, end - start);
        std::string name = pair.substr(0, pair.find('='));
        if (!name.empty()) names.push_back(httplib::detail::decode_url(name, true));
        start = end + 1;
    }
    return names;
}

// Counts what a body gives, after the library has de-chunked and unpacked it, against the cap.
class BodyBudget {
  public:
    bool take(size_t length) {
        // used_ never exceeds the cap, so the subtraction cannot wrap, whereas adding first could.
        // With a cap of 100 and 90 used, a piece of 10 is taken and one of 11 is refused. The
        // refusal is remembered, which lets readBody() tell it from a body cut short.
        if (length > StandinServer::kMaxBodyBytes - used_) return over_ = true, false;
        used_ += length;
        return true;
    }
    bool over() const { return over_; }

  private:
    size_t used_ = 0;
    bool over_ = false;
};

// Refuses by the announced length before any of the body is read. A number too big for 64 bits
// counts as too much; text that is no number passes, as BodyBudget still counts what really
// arrives.
bool announcesTooMuch(const httplib::Request& http) {
    if (!http.has_header("Content-Length")) return false;
    const std::string text = http.get_header_value("Content-Length");
    uint64_t length = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    return error == std::errc::result_out_of_range ||
           (error == std::errc() && length > StandinServer::kMaxBodyBytes);
}

bool readMultipart(const httplib::ContentReader& reader, ServiceRequest& request,
                   BodyBudget& budget) {
    std::vector<FilePart> parts;
    // The reader calls the first function at the head of each part and the second for each piece
    // of its content, so a piece belongs to the last part added. Returning false ends the reading.
    bool complete = reader(
        [&](const httplib::MultipartFormData& header) {
            parts.push_back({header.name, header.filename, header.content_type, {}});
            return true;
        },
        [&](const char* data, size_t length) {
            if (!budget.take(length)) return false;
            if (!parts.empty()) parts.back().content.append(data, length);
            return true;
        });
    if (!complete) return false;
    // The request is filled after the whole body has been read, so an incomplete one leaves it
    // untouched. A part without a file name is an ordinary field.
    for (auto& part : parts) {
        if (part.filename.empty()) {
            request.order.push_back(part.name);
            request.fields.emplace(part.name, std::move(part.content));
        } else
            request.files.push_back(std::move(part));
    }
    return true;
}

// Unpacks a gzip or deflate body within the cap: 0, 400 for one cut short or broken, 413 for
// one that unpacks past the cap.
int unpack(std::string& body) {
    z_stream stream{};
    // 15 + 32: either header, told apart by the stream itself.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return 400;
    stream.next_in = reinterpret_cast<Bytef*>(body.data());
    stream.avail_in = static_cast<uInt>(body.size());
    std::string unpacked;
    char chunk[64 * 1024];
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        result = inflate(&stream, Z_NO_FLUSH);
        const size_t produced = sizeof chunk - stream.avail_out;
        if (produced > StandinServer::kMaxBodyBytes - unpacked.size()) result = Z_MEM_ERROR;
        if (result == Z_OK || result == Z_STREAM_END) unpacked.append(chunk, produced);
    }
    inflateEnd(&stream);
    if (result == Z_MEM_ERROR) return 413;
    // Z_BUF_ERROR: the input ended before the stream did.
    if (result != Z_STREAM_END) return 400;
    body = std::move(unpacked);
    return 0;
}

// Two Content-Length headers that differ leave the body's end unknown.
bool conflictingLengths(const httplib::Request& http) {
    const size_t count = http.get_header_value_count("Content-Length");
    for (size_t i = 1; i < count; ++i)
        if (http.get_header_value("Content-Length", i) != http.get_header_value("Content-Length"))
            return true;
    return false;
}

// Reads the body ourselves: the library's own form parsing refuses bodies over 8 KiB, and a
// paper's submitted answers can be longer. Nothing but 0 lets the request go on: 400 for a
// body cut short or not decodable, 413 for one over the cap.
int readBody(const httplib::Request& http, const httplib::ContentReader& reader,
             ServiceRequest& request) {
    if (announcesTooMuch(http)) return 413;
    BodyBudget budget;
    bool complete = true;
    std::string body;
    if (http.is_multipart_form_data()) {
        complete = readMultipart(reader, request, budget);
    } else {
        complete = reader([&](const char* data, size_t length) {
            if (!budget.take(length)) return false;
            body.append(data, length);
            return true;
        });
    }
    if (budget.over()) return 413;
    if (!complete) return 400;
    if (http.has_header(DeadlineHttpServer::kPackedHeader))
        if (int refused = unpack(body)) return refused;
    if (http.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded")) {
        httplib::Params params;
        httplib::detail::parse_query_text(body, params);
        for (const auto& [name, value] : params) request.fields.emplace(name, value);
        request.order = fieldOrder(body);
    }
    return 0;
}

void sendReply(const ServiceReply& reply, httplib::Response& response) {
    response.status = reply.status;
    response.set_content(reply.body, reply.contentType.c_str());
}

}  // namespace

// The members are set from settings_ and not from the parameter, which has been moved from by
// then; settings_ must therefore be declared before them.
StandinServer::StandinServer(StandinSettings settings)
    : settings_(std::move(settings)),
      signatures_(settings_.signingSecret, settings_.ssoAppKey),
      faults_(settings_.faults),
      delay_([this](double seconds) { waitUnlessStopping(seconds); }) {
    // Registered here, these paths are known even before open(): a method without a handler is
    // then refused in the route's own form instead of getting 404.
    addRoute(StandinPaths::kActivity, Kind::Unsigned);
    addRoute(StandinPaths::kSso, Kind::Sso);
    addRoute(StandinPaths::kPoints, Kind::Unsigned);
}

StandinServer::~StandinServer() {
    // Needed because destroying a std::thread that is still joinable ends the program.
    stop();
}

bool StandinServer::open(std::string& error) {
    if (!seed_.load(settings_.dataDir, error)) return false;
    // Kept in a local until every step that can fail is done, so a failed open() leaves state_ as
    // it was.
    auto state = std::make_unique<StandinState>();
    if (!state->load(seed_, error)) return false;
    if (!settings_.logFile.empty() && !log_.openFile(settings_.logFile)) {
        error = "cannot open the log file " + settings_.logFile.string();
        return false;
    }
    if (settings_.storeVersion) state->setStoreVersion(settings_.storeVersion);
    state_ = std::move(state);
    installServices();
    return true;
}

// Needs state_ to be set, as the services hold references to it. Where two of them register the
// same method on a path, the one installed later replaces the earlier handler.
void StandinServer::installServices() {
    challenge_ = std::make_unique<ChallengeOperations>(*this, *state_);
    sso_ = std::make_unique<SsoOperations>(*this, *state_);
    side_ = std::make_unique<SideAddresses>(*this, *state_);
    further_ = std::make_unique<FurtherOperations>(*this, *state_);
    challenge_->install();
    further_->install();
    sso_->install();
    side_->install();
}

void StandinServer::refuseTokens(bool refuse) {
    if (state_) state_->pupils().refuseTokens(refuse);
}

int StandinServer::start(int port) {
    if (thread_.joinable()) return port_;
    {
        std::lock_guard lock(stopMutex_);
        stopping_ = false;
    }
    http_ = std::make_unique<DeadlineHttpServer>(
        std::chrono::milliseconds(static_cast<long long>(settings_.requestDeadlineSeconds * 1000)));
    listenSocket_ = -1;
    configure(*http_);
    int bound =
        port == 0 ? http_->bind_to_any_port(kHost) : (http_->bind_to_port(kHost, port) ? port : -1);
    if (bound <= 0) {
        http_.reset();
        return -1;
    }
    // The library listens with a backlog of 5, so that a burst of connections waits a second
    // for a retry; listening again on the bound socket only deepens the queue.
    if (listenSocket_ >= 0) ::listen(listenSocket_, kBacklog);
    // Known before the first request is served, as answers carry it.
    port_ = bound;
    auto ended = std::make_shared<std::atomic<bool>>(false);
    thread_ = std::thread([http = http_.get(), ended] {
        http->listen_after_bind();
        ended->store(true);
    });
    // stop() only reaches a server that has begun listening.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!http_->is_running() && !ended->load() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    if (!http_->is_running()) {
        stop();
        port_ = -1;
        return -1;
    }
    return bound;
}

void StandinServer::stop() {
    {
        std::lock_guard lock(stopMutex_);
        // Set under the lock, so that a waiter cannot miss the wake-up between testing the flag
        // and going to sleep.
        stopping_ = true;
    }
    // Delayed requests are woken first, since the join below would otherwise last as long as their
    // delays.
    stopWake_.notify_all();
    if (http_) http_->stop();
    if (thread_.joinable()) thread_.join();
    http_.reset();
}

bool StandinServer::isRunning() const {
    return http_ && http_->is_running();
}

std::string StandinServer::baseUrl() const {
    // The port is the one from the last successful start().
    return std::string("http://") + kHost + ":" + std::to_string(port_);
}

void StandinServer::configure(httplib::Server& http) {
    http.set_payload_max_length(kMaxBodyBytes);
    http.set_read_timeout(kReadTimeoutSeconds);
    http.set_write_timeout(kWriteTimeoutSeconds);
    http.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    // One answer per connection, so that stopping never waits for an idle client to leave.
    http.set_keep_alive_max_count(1);
    // Only GET (with HEAD) and POST are served: anything else is refused before its body is
    // read, as is a body whose length is told twice over.
    http.set_pre_routing_handler([](const httplib::Request& http, httplib::Response& response) {
        using Outcome = httplib::Server::HandlerResponse;
        if (http.method != "GET" && http.method != "HEAD" && http.method != "POST") {
            response.set_header("Allow", "GET, HEAD, POST");
            sendReply(ServiceReply::error("method not allowed", 405), response);
            return Outcome::Handled;
        }
        if (!conflictingLengths(http)) return Outcome::Unhandled;
        sendReply(ServiceReply::error("conflicting lengths", 400), response);
        return Outcome::Handled;
    });
    // The library's default shares a port with any other listener (SO_REUSEPORT); a second
    // stand-in on a taken port must fail instead of taking half of the requests.
    http.set_socket_options([this](socket_t socket) {
        int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        listenSocket_ = socket;
    });
    auto serve = [this](ServiceRequest request, httplib::Response& response) {
        try {
            sendReply(answer(request), response);
        } catch (const std::exception&) {
            sendReply(ServiceReply::error("internal error", 500), response);
        }
    };
    http.Post(".*", [serve](const httplib::Request& http, httplib::Response& response,
                            const httplib::ContentReader& reader) {
        ServiceRequest request = requestHead(http);
        if (int refused = readBody(http, reader, request)) {
            const char* why = refused == 413 ? "body too long" : "body incomplete";
            return sendReply(ServiceReply::error(why, refused), response);
        }
        serve(std::move(request), response);
    });
    http.Get(".*", [serve](const httplib::Request& http, httplib::Response& response) {
        serve(requestHead(http), response);
    });
}

void StandinServer::addRoute(const std::string& path, Kind kind) {
    std::lock_guard lock(mutex_);
    auto [route, added] = routes_.try_emplace(path);
    // The first registration decides the kind; a later one with another kind changes nothing.
    if (added) route->second.kind = kind;
}

void StandinServer::addOperation(const std::string& script, const std::string& method,
                                 Handler handler) {
    addMethod(StandinPaths::kServiceRoot + script, method, std::move(handler), Kind::Challenge);
}

void StandinServer::addMethod(const std::string& path, const std::string& method, Handler handler,
                              Kind kind) {
    // addRoute() takes mutex_ itself, so it must be called before the lock below.
    addRoute(path, kind);
    std::lock_guard lock(mutex_);
    routes_[path].methods[method] = std::move(handler);
}

void StandinServer::addAddress(const std::string& path, Handler handler) {
    addRoute(path, Kind::Unsigned);
    std::lock_guard lock(mutex_);
    // From now on this handler answers the whole path: resolve() looks at it before the methods.
    routes_[path].address = std::move(handler);
}

void StandinServer::setFault(const std::string& key, const Fault& fault) {
    std::lock_guard lock(mutex_);
    // The key is the one resolve() gives: the method name, or the path for an address with its own
    // handler.
    faults_[key] = fault;
}

void StandinServer::clearFault(const std::string& key) {
    std::lock_guard lock(mutex_);
    faults_.erase(key);
}

void StandinServer::clearFaults() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

void StandinServer::setFaults(std::map<std::string, Fault> faults) {
    std::lock_guard lock(mutex_);
    faults_ = std::move(faults);
}

// The default wait ends early on stop(); a replacement holds up its request until it returns.
void StandinServer::setDelayFunction(DelayFunction delay) {
    std::lock_guard lock(mutex_);
    delay_ = std::move(delay);
}

ServiceReply StandinServer::answer(const ServiceRequest& request) {
    // Logged before the route is looked up, so requests for unknown paths are recorded too.
    log_.record(request);
    auto resolved = resolve(request);
    if (!resolved) return ServiceReply::error("not found", 404);
    // Faults come before the signature check, so they also strike a request that is wrongly
    // signed. One whose answer is Normal just adds its delay, and the request then goes on as
    // usual.
    if (auto fault = faultFor(resolved->faultKey)) {
        DelayFunction delay;
        {
            std::lock_guard lock(mutex_);
            // Copied under the lock and called outside it, so that a long delay does not block the
            // other workers.
            delay = delay_;
        }
        if (fault->delaySeconds > 0.0) delay(fault->delaySeconds);
        if (fault->answer != Fault::Answer::Normal) return faultReply(resolved->kind, *fault);
    }
    // Checked before the method, so an unknown method with a wrong signature gets the signature
    // message on a challenge route.
    if (!signatureHolds(resolved->kind, request)) return refusal(resolved->kind, "签名错误");
    if (!resolved->handler) return refusal(resolved->kind, "无效的方法");
    return resolved->handler(request);
}

// Returns copies, so handlers run without holding mutex_ and may be replaced meanwhile.
std::optional<StandinServer::Resolved> StandinServer::resolve(const ServiceRequest& request) const {
    std::lock_guard lock(mutex_);
    auto route = routes_.find(request.path);
    if (route == routes_.end()) return std::nullopt;
    const Route& found = route->second;
    if (found.address) return Resolved{found.kind, request.path, found.address};
    auto method = found.methods.find(request.method());
    // An unknown method still resolves, with an empty handler, so that a fault set for its name
    // applies and the refusal can take the route's form.
    Handler handler = method == found.methods.end() ? Handler() : method->second;
    return Resolved{found.kind, request.method(), handler};
}

std::optional<Fault> StandinServer::faultFor(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto found = faults_.find(key);
    if (found == faults_.end()) return std::nullopt;
    return found->second;
}

bool StandinServer::signatureHolds(Kind kind, const ServiceRequest& request) const {
    switch (kind) {
        case Kind::Challenge:
            return signatures_.checkChallenge(request);
        case Kind::Sso:
            return signatures_.checkSso(request);
        case Kind::Unsigned:
            return true;
    }
    return false;
}

// A single-sign-on route answers with retCode and an empty retObj, so the message is dropped
// there; other kinds carry it as `error`.
ServiceReply StandinServer::refusal(Kind kind, const std::string& message, int status) {
    if (kind != Kind::Sso) return ServiceReply::error(message, status);
    ServiceReply reply = ServiceReply::sso(kSsoRefused, json::array());
    reply.status = status;
    return reply;
}

// Http500 differs from Error only in its status, while NonJson looks the same for every kind of
// route. answer() does not call this for Normal.
ServiceReply StandinServer::faultReply(Kind kind, const Fault& fault) {
    switch (fault.answer) {
        case Fault::Answer::NonJson:
            return ServiceReply::text(kNonJsonBody, "text/html; charset=utf-8");
        case Fault::Answer::Http500:
            return refusal(kind, fault.message, 500);
        case Fault::Answer::Error:
        case Fault::Answer::Normal:
            break;
    }
    return refusal(kind, fault.message);
}

void StandinServer::waitUnlessStopping(double seconds) {
    std::unique_lock lock(stopMutex_);
    // The lock is released while waiting, which lets stop() set the flag. The condition covers a
    // stop that came before the wait and sends chance wake-ups back to sleep.
    stopWake_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping_; });
}
