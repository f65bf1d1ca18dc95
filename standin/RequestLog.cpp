#include "standin/RequestLog.h"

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

bool RequestLog::openFile(const std::filesystem::path& path) {
    std::lock_guard lock(mutex_);
    file_.close();
    file_.clear();
    file_.open(path, std::ios::app);
    return file_.is_open();
}

void RequestLog::record(const ServiceRequest& request) {
    json entry = entryFor(request);
    std::lock_guard lock(mutex_);
    if (file_.is_open()) file_ << Json::write(entry) << '\n' << std::flush;
    entries_.push_back(std::move(entry));
    if (entries_.size() > kWindow) entries_.pop_front();
}

std::vector<json> RequestLog::entries() const {
    std::lock_guard lock(mutex_);
    return {entries_.begin(), entries_.end()};
}

void RequestLog::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}
