#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// The usage-statistics service: sessions, page views and crash reports. Everything stays on this
// device: a "sent" report is a record in the log file under the Library folder, and every event
// is written there as it happens; the latest kKeptEvents are also kept in memory, where tests
// read them, so a long run does not grow. Time comes from the main run loop's clock. Safe to
// call from any thread.
class UsageStatistics {
  public:
    enum class SendPolicy {
        AtSessionStart,  // what is pending is reported whenever a session starts
        OnRequest,       // only by sendPending()
    };

    struct Settings {
        bool crashReportEnabled = false;
        std::string channel;
        SendPolicy sendPolicy = SendPolicy::AtSessionStart;
        bool wifiOnly = false;
        double sessionContinueSeconds = 30.0;
        std::string appVersion;
        bool debugOutput = false;
    };

    struct Event {
        enum class Kind { SessionStart, SessionEnd, PageBegin, PageEnd, Report };
        Kind kind = Kind::SessionStart;
        int session = 0;
        double time = 0.0;
        std::string page;       // page events
        double duration = 0.0;  // PageEnd: since its PageBegin; SessionEnd: the session's length
        int count = 0;          // Report: how many events it carries

        bool operator==(const Event&) const = default;
    };

    static constexpr std::size_t kKeptEvents = 256;

    static UsageStatistics& shared();

    UsageStatistics() = default;
    ~UsageStatistics();
    UsageStatistics(const UsageStatistics&) = delete;
    UsageStatistics& operator=(const UsageStatistics&) = delete;

    // Settings take effect at once, before or after start().
    void setCrashReportEnabled(bool enabled);
    void setChannel(const std::string& channel);
    void setSendPolicy(SendPolicy policy);
    void setWifiOnly(bool wifiOnly);
    // A return to the foreground after this long away or longer starts a new session.
    void setSessionContinueSeconds(double seconds);
    void setAppVersion(const std::string& version);
    // Each event also goes to the debug log.
    void setDebugOutput(bool enabled);
    Settings settings() const;

    // Starts the first session with the application key; the log file is fixed from here on.
    // False, with nothing recorded, for an empty key or when already started.
    bool start(const std::string& appKey);
    bool isStarted() const;
    std::string appKey() const;

    // Ignored before start().
    void beginPage(const std::string& name);
    void endPage(const std::string& name);

    // Heard from the application object's notifications once start() has been called: the
    // application leaves and re-enters the foreground.
    void didEnterBackground();
    void willEnterForeground();

    // Reports whatever is pending now, also what an earlier run left in the log; nothing when
    // nothing is pending.
    void sendPending();

    // The latest events, at most kKeptEvents of them, oldest first.
    std::vector<Event> events() const;
    // The number of the current session, from 1; 0 before start().
    int session() const;
    std::filesystem::path logFile() const;

    // A new, unstarted service with the default settings; crash reporting is switched off.
    void reset();

  private:
    void listenToApplication();
    void record(Event event);
    void beginSession();
    void report();
    void applyCrashReporting();

    mutable std::mutex mutex_;
    Settings settings_;
    std::string appKey_;
    std::filesystem::path log_;
    bool started_ = false;
    int session_ = 0;
    double sessionStart_ = 0.0;
    double backgroundSince_ = -1.0;  // negative while in the foreground
    int pending_ = 0;
    std::map<std::string, double> openPages_;
    std::deque<Event> events_;
};
