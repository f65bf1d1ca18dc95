/*
 * Records sessions and page views as JSON lines in a log file and as events in memory. Each event
 * goes through record(), which writes it and counts it as pending; a report is an event too, one
 * that carries the pending count and sets it back to zero. start() takes the count over from the
 * existing log and opens the first session, and the background and foreground notifications decide
 * when a session gives way to the next. The public calls take mutex_ and the private helpers from
 * record() on rely on it being held, as std::mutex cannot be locked twice by one thread.
 */
#include "platform/kit/UsageStatistics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string_view>
#include <system_error>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/kit/CrashReporter.h"
#include "platform/uikit/UIApplication.h"

namespace {

using Kind = UsageStatistics::Event::Kind;

// Compared only when start() takes over the log, so a file may grow past this during a run.
constexpr std::uintmax_t logRotationBytes = 1024 * 1024;
// Searched for in the raw text, so it has to match what toJson() and Json::write produce, spacing
// included. Otherwise events already reported would count as pending again.
constexpr std::string_view reportMarker = "\"event\":\"report\"";

UsageStatistics::Event makeEvent(Kind kind, int session, double time) {
    UsageStatistics::Event event;
    event.kind = kind;
    event.session = session;
    event.time = time;
    return event;
}

// These names are part of the log format, and "report" is also spelled out in reportMarker.
const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::SessionStart:
            return "session_start";
        case Kind::SessionEnd:
            return "session_end";
        case Kind::PageBegin:
            return "page_begin";
        case Kind::PageEnd:
            return "page_end";
        case Kind::Report:
            return "report";
    }
    return "unknown";
}

// Settings are read when the line is written: a channel set during a session first appears in the
// next session_start line.
json toJson(const UsageStatistics::Event& event, const UsageStatistics::Settings& settings) {
    json line = {{"event", kindName(event.kind)}, {"session", event.session}, {"time", event.time}};
    if (event.kind == Kind::PageBegin || event.kind == Kind::PageEnd) line["page"] = event.page;
    if (event.kind == Kind::PageEnd || event.kind == Kind::SessionEnd)
        line["duration"] = event.duration;
    if (event.kind == Kind::SessionStart) {
        line["channel"] = settings.channel;
        line["version"] = settings.appVersion;
    }
    if (event.kind == Kind::Report) {
        line["count"] = event.count;
        line["anyNetwork"] = !settings.wifiOnly;
    }
    return line;
}

void appendLine(const std::filesystem::path& file, const std::string& line) {
    int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    // Text and newline go out in one write at the file's end; pendingIn() counts newlines as
    // events.
    std::string text = line + "\n";
    ssize_t ignored = ::write(fd, text.data(), text.size());
    (void)ignored;
    ::close(fd);
}

// Lines after the last report: what an earlier run recorded and never reported.
int pendingIn(std::string_view log) {
    // The last report is the one that matters, as it covered everything before it. For
    // session_start, report, page_begin, page_end the result is 2.
    std::size_t report = log.rfind(reportMarker);
    std::size_t from = 0;
    if (report != std::string_view::npos) {
        from = log.find('\n', report);
        // The report's own line has no newline yet, so nothing can follow it.
        if (from == std::string_view::npos) return 0;
        ++from;
    }
    int count = 0;
    for (std::size_t at = from; at < log.size(); ++at)
        if (log[at] == '\n') ++count;
    return count;
}

// Counts what an earlier run left pending, and starts a fresh file when the old one is large.
int takeOverLog(const std::filesystem::path& file) {
    auto text = Files::read(file);
    if (!text) return 0;
    // Counted before the rename, so events in a file that is set aside still reach the next
    // report.
    int pending = pendingIn(*text);
    if (text->size() > logRotationBytes) {
        std::error_code ignored;
        // Replaces an earlier .old file. If the rename fails, the log simply goes on in the same
        // file.
        std::filesystem::rename(file, file.string() + ".old", ignored);
    }
    return pending;
}

}  // namespace

UsageStatistics& UsageStatistics::shared() {
    static UsageStatistics* service = new UsageStatistics();  // lives as long as the process
    return *service;
}

UsageStatistics::~UsageStatistics() {
    // The observers capture this, so they have to go before the object does.
    NotificationCenter::defaultCenter().removeObserver(this);
    if (started_ && settings_.crashReportEnabled) CrashReporter::uninstall();
}

void UsageStatistics::setCrashReportEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    settings_.crashReportEnabled = enabled;
    // Before start() this leaves the reporter uninstalled; start() applies the setting again.
    applyCrashReporting();
}

void UsageStatistics::setChannel(const std::string& channel) {
    std::lock_guard lock(mutex_);
    settings_.channel = channel;
}

void UsageStatistics::setSendPolicy(SendPolicy policy) {
    std::lock_guard lock(mutex_);
    settings_.sendPolicy = policy;
}

void UsageStatistics::setWifiOnly(bool wifiOnly) {
    std::lock_guard lock(mutex_);
    settings_.wifiOnly = wifiOnly;
}

void UsageStatistics::setSessionContinueSeconds(double seconds) {
    std::lock_guard lock(mutex_);
    settings_.sessionContinueSeconds = seconds;
}

void UsageStatistics::setAppVersion(const std::string& version) {
    std::lock_guard lock(mutex_);
    settings_.appVersion = version;
}

void UsageStatistics::setDebugOutput(bool enabled) {
    std::lock_guard lock(mutex_);
    settings_.debugOutput = enabled;
}

UsageStatistics::Settings UsageStatistics::settings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

bool UsageStatistics::start(const std::string& appKey) {
    // Done before taking the mutex, which both handlers lock, and even if this call then returns
    // false.
    listenToApplication();
    std::lock_guard lock(mutex_);
    if (started_ || appKey.empty()) return false;
    appKey_ = appKey;
    log_ = AppHome::library() / "UsageStatistics.log";
    // Has to precede beginSession(), which appends to the log and may report. With 3 events left
    // over, the new session start makes 4, and under AtSessionStart the report carries 4.
    pending_ = takeOverLog(log_);
    // applyCrashReporting() tests this flag and hands over log_, so both are set before it is
    // called.
    started_ = true;
    applyCrashReporting();
    beginSession();
    return true;
}

bool UsageStatistics::isStarted() const {
    std::lock_guard lock(mutex_);
    return started_;
}

std::string UsageStatistics::appKey() const {
    std::lock_guard lock(mutex_);
    return appKey_;
}

void UsageStatistics::beginPage(const std::string& name) {
    std::lock_guard lock(mutex_);
    if (!started_) return;
    Event event{
        .kind = Kind::PageBegin, .session = session_, .time = RunLoop::main().now(), .page = name};
    // Beginning a page that is already open restarts its time.
    openPages_[name] = event.time;
    record(std::move(event));
}

void UsageStatistics::endPage(const std::string& name) {
    std::lock_guard lock(mutex_);
    if (!started_) return;
    Event event{
        .kind = Kind::PageEnd, .session = session_, .time = RunLoop::main().now(), .page = name};
    // An end without a matching begin is still recorded, with a duration of 0.
    auto open = openPages_.find(name);
    if (open != openPages_.end()) {
        event.duration = event.time - open->second;
        openPages_.erase(open);
    }
    record(std::move(event));
}

void UsageStatistics::didEnterBackground() {
    std::lock_guard lock(mutex_);
    // A second notification while away keeps the first time, so the absence is measured from its
    // start.
    if (!started_ || backgroundSince_ >= 0.0) return;
    backgroundSince_ = RunLoop::main().now();
}

void UsageStatistics::willEnterForeground() {
    std::lock_guard lock(mutex_);
    if (!started_ || backgroundSince_ < 0.0) return;
    double left = backgroundSince_;
    backgroundSince_ = -1.0;
    // With the default of 30 seconds and a departure at 100, a return at 129 continues the session
    // and one at 130 starts a new one.
    if (RunLoop::main().now() - left < settings_.sessionContinueSeconds) return;
    // The old session ends when the application left, not when it came back: started at 40 and
    // left at 100, it lasted 60.
    Event end = makeEvent(Kind::SessionEnd, session_, left);
    end.duration = left - sessionStart_;
    record(std::move(end));
    // Pages left open belong to the old session; ending one later gives a duration of 0 instead of
    // one that spans the break.
    openPages_.clear();
    beginSession();
}

void UsageStatistics::sendPending() {
    std::lock_guard lock(mutex_);
    if (started_) report();
}

std::vector<UsageStatistics::Event> UsageStatistics::events() const {
    std::lock_guard lock(mutex_);
    return {events_.begin(), events_.end()};
}

int UsageStatistics::session() const {
    std::lock_guard lock(mutex_);
    return session_;
}

std::filesystem::path UsageStatistics::logFile() const {
    std::lock_guard lock(mutex_);
    return log_;
}

// Every start listens afresh: a test's launch may have cleared the centre since the first.
void UsageStatistics::listenToApplication() {
    auto& center = NotificationCenter::defaultCenter();
    // Removing first keeps one observer for each notification, however often start() is called.
    center.removeObserver(this);
    center.addObserver(this, UIApplicationDidEnterBackgroundNotification, nullptr,
                       [this](const Notification&) { didEnterBackground(); });
    center.addObserver(this, UIApplicationWillEnterForegroundNotification, nullptr,
                       [this](const Notification&) { willEnterForeground(); });
}

void UsageStatistics::reset() {
    NotificationCenter::defaultCenter().removeObserver(this);
    std::lock_guard lock(mutex_);
    settings_ = Settings{};
    appKey_.clear();
    // Only the path is forgotten; the file stays on disk, and a later start() counts what is
    // pending in it.
    log_.clear();
    started_ = false;
    session_ = 0;
    sessionStart_ = 0.0;
    backgroundSince_ = -1.0;
    pending_ = 0;
    openPages_.clear();
    events_.clear();
    // Runs after started_ is cleared and so uninstalls the reporter.
    applyCrashReporting();
}

// Called with the mutex held, as are the rest below.
void UsageStatistics::record(Event event) {
    std::string line = Json::write(toJson(event, settings_));
    appendLine(log_, line);
    if (settings_.debugOutput) std::fprintf(stderr, "UsageStatistics %s\n", line.c_str());
    // A report does not count itself, or there would always be something pending after it.
    if (event.kind != Kind::Report) ++pending_;
    events_.push_back(std::move(event));
    // One event comes in at a time, so dropping one from the front is enough to keep the limit.
    if (events_.size() > kKeptEvents) events_.pop_front();
}

void UsageStatistics::beginSession() {
    ++session_;
    sessionStart_ = RunLoop::main().now();
    // Recorded before the report below, which therefore includes the new session's start.
    record(makeEvent(Kind::SessionStart, session_, sessionStart_));
    if (settings_.sendPolicy == SendPolicy::AtSessionStart) report();
}

void UsageStatistics::report() {
    if (pending_ == 0) return;
    Event event = makeEvent(Kind::Report, session_, RunLoop::main().now());
    event.count = pending_;
    // The count is already in the event, so clearing it here loses nothing, and the next report
    // covers only later events.
    pending_ = 0;
    record(std::move(event));
}

void UsageStatistics::applyCrashReporting() {
    // Both conditions are needed: log_ is set only by start(), and the reporter is given that
    // path.
    if (started_ && settings_.crashReportEnabled)
        CrashReporter::install(log_);
    else
        CrashReporter::uninstall();
}
