#include "app/Settings.h"

#include <BuildSettings.h>

#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"

namespace {

struct Entry {
    const char* name;
    std::string Settings::*member;
    const char* buildValue;
};

const Entry kEntries[] = {
    {"freeTrafficServiceRoot", &Settings::freeTrafficServiceRoot,
     build_settings::freeTrafficServiceRoot},
    {"primaryServiceRoot", &Settings::primaryServiceRoot, build_settings::primaryServiceRoot},
    {"pointsServiceRoot", &Settings::pointsServiceRoot, build_settings::pointsServiceRoot},
    {"pointsServiceSecondRoot", &Settings::pointsServiceSecondRoot,
     build_settings::pointsServiceSecondRoot},
    {"singleSignOnHost", &Settings::singleSignOnHost, build_settings::singleSignOnHost},
    {"storeLookupAddress", &Settings::storeLookupAddress, build_settings::storeLookupAddress},
    {"storePageAddress", &Settings::storePageAddress, build_settings::storePageAddress},
    {"statisticsAppKey", &Settings::statisticsAppKey, build_settings::statisticsAppKey},
    {"signingSecret", &Settings::signingSecret, build_settings::signingSecret},
    {"singleSignOnAppKey", &Settings::singleSignOnAppKey, build_settings::singleSignOnAppKey},
    {"parentAppBundleId", &Settings::parentAppBundleId, build_settings::parentAppBundleId},
    {"deviceInterface", &Settings::deviceInterface, build_settings::deviceInterface},
};

const Entry* entryNamed(const std::string& name) {
    for (const auto& entry : kEntries)
        if (name == entry.name) return &entry;
    return nullptr;
}

bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

}  // namespace

Settings& Settings::shared() {
    static Settings settings;
    return settings;
}

Settings::Settings() {
    reset();
}

void Settings::reset() {
    for (const auto& entry : kEntries) this->*entry.member = entry.buildValue;
}

bool Settings::loadFile(const std::filesystem::path& file, std::string* error) {
    auto text = Files::read(file);
    if (!text) return fail(error, "cannot read " + file.string());
    auto object = Json::parse(*text);
    if (!object || !object->is_object()) return fail(error, file.string() + ": not a JSON object");
    // Checked whole before anything is taken, so that a bad file changes nothing.
    for (const auto& [name, value] : object->items()) {
        if (!entryNamed(name)) return fail(error, file.string() + ": unknown setting " + name);
        if (!value.is_string()) return fail(error, file.string() + ": " + name + " is not a text");
    }
    for (const auto& [name, value] : object->items())
        this->*entryNamed(name)->member = value.get<std::string>();
    return true;
}
