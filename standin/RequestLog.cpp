#include "standin/RequestLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>

#include "standin/StandinPaths.h"

bool RequestLog::isMasked(const std::string& path, const std::string& field) {
    // Passwords; `sign` and `appkey`, from which the short signing secret and the key could be
    // recovered; and the single-sign-on session token.
    static const std::set<std::string> everywhere = {"pwd",   "loginpwd", "password", "newpassword",
                                                     "apass", "sign",     "appkey"};
    if (everywhere.count(field)) return true;
    // The activity page's address carries the pupil's password as "p".
    if (path == StandinPaths::kActivityPage && field == "p") return true;
    return path == StandinPaths::kSso && field == "token";
}

json RequestLog::entryFor(const ServiceRequest& request) {
    json fields = json::object();
    for (const auto& [name, value] : request.fields)
        // An empty value gives nothing away and shows that none was sent.
        fields[name] = isMasked(request.path, name) && !value.empty() ? std::string(kMask) : value;
    json files = json::array();
    for (const auto& part : request.files) files.push_back(part.name);
    return json{{"path", request.path}, {"verb", request.verb},   {"method", request.method()},
                {"fields", fields},     {"order", request.order}, {"files", files}};
}

// The log holds every field but the masked ones: made the owner's alone before it is opened,
// and narrowed when it was there already.
bool RequestLog::openFile(const std::filesystem::path& path) {
    std::lock_guard lock(mutex_);
    file_.close();
    file_.clear();
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool narrowed = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    if (!narrowed) return false;
    file_.open(path, std::ios::app);
    return file_.is_open();
}

void RequestLog::record(const ServiceRequest& request) {
    json entry = entryFor(request);
    std::string line = Json::write(entry);
    std::lock_guard lock(mutex_);
    if (file_.is_open()) file_ << line << '\n' << std::flush;
    bytes_ += line.size();
    entries_.push_back({std::move(entry), line.size()});
    while (entries_.size() > 1 && (entries_.size() > kWindow || bytes_ > windowBytes_)) {
        bytes_ -= entries_.front().bytes;
        entries_.pop_front();
    }
}

std::vector<json> RequestLog::entries() const {
    std::lock_guard lock(mutex_);
    std::vector<json> all;
    all.reserve(entries_.size());
    for (const auto& kept : entries_) all.push_back(kept.entry);
    return all;
}

void RequestLog::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    bytes_ = 0;
}
