#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "standin/Fault.h"
#include "standin/RequestLog.h"
#include "standin/SeedData.h"
#include "standin/ServiceReply.h"
#include "standin/ServiceRequest.h"
#include "standin/SignatureCheck.h"
#include "standin/StandinSettings.h"

namespace httplib {
class Server;
}
class StandinState;
class ChallengeOperations;
class FurtherOperations;
class SsoOperations;
class SideAddresses;

// The stand-in of everything the client reaches over HTTP, on 127.0.0.1. Requests are routed
// by path; most paths then by the form field `method`. Every request is logged, then delayed
// or failed as it was told for its method, then its signature is checked, then its handler
// answers.
class StandinServer {
  public:
    using Handler = std::function<ServiceReply(const ServiceRequest&)>;
    // Holds an answer back for the seconds given; replaceable so that tests need not wait.
    using DelayFunction = std::function<void(double seconds)>;

    // How a path is checked and how it refuses.
    enum class Kind {
        Challenge,  // challenge `sign`; refusals are {"error":…}
        Unsigned,   // no signature; refusals are {"error":…}
        Sso,        // single-sign-on `sign`; refusals carry a non-zero "retCode"
    };

    static constexpr int kSsoRefused = 1;
    // The longest request body taken, counted once de-chunked and unpacked.
    static constexpr size_t kMaxBodyBytes = 32 * 1024 * 1024;

    explicit StandinServer(StandinSettings settings = {});
    ~StandinServer();
    StandinServer(const StandinServer&) = delete;
    StandinServer& operator=(const StandinServer&) = delete;

    // Reads the seed data, builds the state from it, registers every operation and address of
    // the services, and opens the log file named by the settings.
    bool open(std::string& error);

    // Binds 127.0.0.1 on the port (0: an ephemeral one) and serves on a thread of its own.
    // The bound port, or -1 when it cannot bind.
    int start(int port = 0);
    // Stops serving, ends pending delays and joins the thread.
    void stop();
    bool isRunning() const;
    int port() const { return port_.load(); }
    // http://127.0.0.1:PORT, for the addresses that answers carry.
    std::string baseUrl() const;

    // A method of a challenge script, e.g. ("Challenge.php", "check.is.attend").
    void addOperation(const std::string& script, const std::string& method, Handler handler);
    // A method of a path that takes a `method` field; the path is made of the kind when new.
    void addMethod(const std::string& path, const std::string& method, Handler handler,
                   Kind kind = Kind::Unsigned);
    // A path that answers whatever its method field (a store lookup, a page, an image).
    void addAddress(const std::string& path, Handler handler);

    // Failures, keyed by method name, or by path for addresses.
    void setFault(const std::string& key, const Fault& fault);
    void clearFault(const std::string& key);
    void clearFaults();
    // Replaces every fault at once, as a re-read settings file does.
    void setFaults(std::map<std::string, Fault> faults);
    void setDelayFunction(DelayFunction delay);

    // The answer to a request, as HTTP would get it; logs it too.
    ServiceReply answer(const ServiceRequest& request);

    // While set, the single-sign-on check refuses every token, as after a sign-in on another
    // device. (Told from outside: the fault "token.sso=error".)
    void refuseTokens(bool refuse);
    // What the operations answer from; only after a successful open().
    StandinState& state() { return *state_; }

    RequestLog& log() { return log_; }
    const SeedData& seed() const { return seed_; }
    const SignatureCheck& signatures() const { return signatures_; }
    const StandinSettings& settings() const { return settings_; }

  private:
    struct Route {
        Kind kind = Kind::Unsigned;
        std::map<std::string, Handler> methods;
        Handler address;
    };
    // What a request resolves to; an empty handler is an unknown method.
    struct Resolved {
        Kind kind;
        std::string faultKey;
        Handler handler;
    };

    void addRoute(const std::string& path, Kind kind);
    std::optional<Resolved> resolve(const ServiceRequest& request) const;
    std::optional<Fault> faultFor(const std::string& key) const;
    bool signatureHolds(Kind kind, const ServiceRequest& request) const;
    static ServiceReply refusal(Kind kind, const std::string& message, int status = 200);
    static ServiceReply faultReply(Kind kind, const Fault& fault);
    void waitUnlessStopping(double seconds);
    void configure(httplib::Server& http);

    void installServices();

    StandinSettings settings_;
    SignatureCheck signatures_;
    RequestLog log_;
    SeedData seed_;

    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::map<std::string, Fault> faults_;
    DelayFunction delay_;

    std::mutex stopMutex_;
    std::condition_variable stopWake_;
    bool stopping_ = false;

    std::unique_ptr<StandinState> state_;
    std::unique_ptr<ChallengeOperations> challenge_;
    std::unique_ptr<FurtherOperations> further_;
    std::unique_ptr<SsoOperations> sso_;
    std::unique_ptr<SideAddresses> side_;

    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    std::atomic<int> port_ = -1;
    // The socket the library binds, seen through its socket-options hook.
    int listenSocket_ = -1;
};
