/*
 * Turns a JSON settings file into typed fields and writes the matching file for the client.
 * Reading parses the text, then hands each key to a small reader that checks the type and stores
 * the value straight into its field. Absent keys leave their fields as they were, so one source
 * can be laid over another. In the other direction, the client's addresses are built from the port
 * that was bound.
 */
#include "standin/StandinSettings.h"

#include <functional>

#include "platform/foundation/Files.h"
#include "standin/StandinPaths.h"

namespace fs = std::filesystem;

namespace {

bool readText(const json& value, std::string& into) {
    if (!value.is_string()) return false;
    into = value.get<std::string>();
    return true;
}

bool readPath(const json& value, fs::path& into) {
    std::string text;
    if (!readText(value, text)) return false;
    into = text;
    return true;
}

// Takes whole numbers from 0 to 65535: 8080 is stored, while 80.5, 65536 and the text "8080" are
// refused. The range is checked on a long long, before the narrowing to int.
bool readPort(const json& value, int& into) {
    if (!value.is_number_integer()) return false;
    auto port = value.get<long long>();
    if (port < 0 || port > 65535) return false;
    into = static_cast<int>(port);
    return true;
}

// Merges into the map: a method named here replaces its earlier fault and the others stay. Entries
// met before an unreadable one are already stored when this returns false.
bool readFaults(const json& value, std::map<std::string, Fault>& into) {
    if (!value.is_object()) return false;
    for (const auto& [method, text] : value.items()) {
        if (!text.is_string()) return false;
        auto fault = Fault::parse(text.get<std::string>());
        if (!fault) return false;
        into[method] = *fault;
    }
    return true;
}

}  // namespace

fs::path StandinSettings::defaultDataDir() {
    // This source file sits beside the data folder.
    return fs::path(__FILE__).parent_path() / "data";
}

bool StandinSettings::readFile(const fs::path& path, std::string& error) {
    auto text = Files::read(path);
    if (!text) {
        error = "cannot read " + path.string();
        return false;
    }
    auto object = Json::parse(*text);
    if (!object) {
        error = path.string() + " is not JSON";
        return false;
    }
    return read(*object, error);
}

// Values are stored as they are met, so after a false result some fields may already have changed.
bool StandinSettings::read(const json& object, std::string& error) {
    if (!object.is_object()) {
        error = "settings must be a JSON object";
        return false;
    }
    using Reader = std::function<bool(const json&)>;
    // A setting is known only by its entry here; a new one needs its own line, or its key is
    // refused as unknown.
    const std::map<std::string, Reader> readers = {
        {"port", [this](const json& v) { return readPort(v, port); }},
        {"signingSecret", [this](const json& v) { return readText(v, signingSecret); }},
        {"ssoAppKey", [this](const json& v) { return readText(v, ssoAppKey); }},
        {"statsAppKey", [this](const json& v) { return readText(v, statsAppKey); }},
        {"parentAppBundleId", [this](const json& v) { return readText(v, parentAppBundleId); }},
        {"dataDir", [this](const json& v) { return readPath(v, dataDir); }},
        {"logFile", [this](const json& v) { return readPath(v, logFile); }},
        {"faults", [this](const json& v) { return readFaults(v, faults); }},
        {"storeVersion",
         [this](const json& v) {
             // storeVersion is optional, which readText cannot fill, so the text goes through a
             // local and a bad value leaves the field alone.
             std::string text;
             if (!readText(v, text)) return false;
             storeVersion = text;
             return true;
         }},
    };
    for (const auto& [key, value] : object.items()) {
        auto reader = readers.find(key);
        if (reader == readers.end()) {
            error = "unknown setting \"" + key + "\"";
            return false;
        }
        if (!reader->second(value)) {
            error = "bad value of the setting \"" + key + "\"";
            return false;
        }
    }
    return true;
}

// Takes the bound port because the port field may be 0: with 0 set and 50123 bound, the addresses
// must carry 50123.
json StandinSettings::clientSettings(int boundPort) const {
    std::string base = "http://127.0.0.1:" + std::to_string(boundPort);
    std::string serviceRoot = base + StandinPaths::kServiceRoot;
    std::string points = base + StandinPaths::kPoints;
    return json{
        {"freeTrafficServiceRoot", serviceRoot},
        {"primaryServiceRoot", serviceRoot},
        {"pointsServiceRoot", points},
        {"pointsServiceFreeChargeRoot", points},
        {"ssoEndpoint", base + StandinPaths::kSso},
        {"storeLookupUrl", base + StandinPaths::kStoreLookup},
        {"storePageUrl", base + StandinPaths::kStorePage},
        {"signingSecret", signingSecret},
        {"ssoAppKey", ssoAppKey},
        {"statsAppKey", statsAppKey},
        {"parentAppBundleId", parentAppBundleId},
    };
}

bool StandinSettings::writeClientSettings(const fs::path& path, int boundPort) const {
    // The replace handler substitutes bytes that are not UTF-8, where dump would throw by default.
    return Files::writeAtomic(
        path, clientSettings(boundPort).dump(2, ' ', false, json::error_handler_t::replace) + "\n",
        fs::perms::owner_read | fs::perms::owner_write);
}
