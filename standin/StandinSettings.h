#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <BuildSettings.h>

#include "platform/foundation/Json.h"
#include "standin/Fault.h"

// The stand-in's settings: where it listens, the secret and keys it shares with the client,
// where its seed data and its request log are, and the failures it is told to show.
struct StandinSettings {
    int port = 0;  // 0: an ephemeral port
    // The client's build-time values, so that both sides agree unless told otherwise.
    std::string signingSecret = build_settings::signingSecret;
    std::string ssoAppKey = build_settings::ssoAppKey;
    std::string statsAppKey = build_settings::statsAppKey;
    std::string parentAppBundleId = build_settings::parentAppBundleId;
    std::filesystem::path dataDir = defaultDataDir();
    std::filesystem::path logFile;
    // The version the store lookup answers instead of the seed's.
    std::optional<std::string> storeVersion;
    // Keyed by method name, or by path for addresses without a method field.
    std::map<std::string, Fault> faults;
    // Seconds a request has for its head and body together; tests shorten it.
    double requestDeadlineSeconds = 5.0;

    // The standin/data folder of the source tree.
    static std::filesystem::path defaultDataDir();

    // Reads a settings file over these settings: a JSON object with any of the keys "port",
    // "signingSecret", "ssoAppKey", "statsAppKey", "parentAppBundleId", "dataDir", "logFile",
    // "storeVersion" and "faults" (an object of method → fault text). False, with the reason, on a
    // file that cannot be read or holds a key of the wrong type, an unknown key or an unreadable
    // fault.
    bool readFile(const std::filesystem::path& path, std::string& error);
    bool read(const json& object, std::string& error);

    // The settings file that points the client at a stand-in on the port.
    json clientSettings(int boundPort) const;
    // Written readable by the owner only, as it holds the secret and the keys.
    bool writeClientSettings(const std::filesystem::path& path, int boundPort) const;
};
