#include "app/Settings.h"

#include <BuildSettings.h>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>

#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "platform/net/HttpRequest.h"
#include "platform/uikit/BoundedHtml.h"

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
    {"pointsServiceFreeChargeRoot", &Settings::pointsServiceFreeChargeRoot,
     build_settings::pointsServiceFreeChargeRoot},
    {"ssoEndpoint", &Settings::ssoEndpoint, build_settings::ssoEndpoint},
    {"storeLookupUrl", &Settings::storeLookupUrl, build_settings::storeLookupUrl},
    {"storePageUrl", &Settings::storePageUrl, build_settings::storePageUrl},
    {"statsAppKey", &Settings::statsAppKey, build_settings::statsAppKey},
    {"signingSecret", &Settings::signingSecret, build_settings::signingSecret},
    {"ssoAppKey", &Settings::ssoAppKey, build_settings::ssoAppKey},
    {"parentAppBundleId", &Settings::parentAppBundleId, build_settings::parentAppBundleId},
    {"deviceInterface", &Settings::deviceInterface, build_settings::deviceInterface},
    {"maxAnswerBytes", &Settings::maxAnswerBytes, build_settings::maxAnswerBytes},
    {"maxHtmlBytes", &Settings::maxHtmlBytes, build_settings::maxHtmlBytes},
    {"imageCacheBytes", &Settings::imageCacheBytes, build_settings::imageCacheBytes},
};

// Settings whose text must be a byte count.
const char* const kByteCounts[] = {"maxAnswerBytes", "maxHtmlBytes", "imageCacheBytes"};
constexpr size_t kDefaultImageCacheBytes = 64 * 1024 * 1024;

// A byte count: one to eighteen decimal digits, not zero.
std::optional<size_t> byteCount(const std::string& text) {
    size_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number has to take up the whole text: "10k" stops at the k and is refused, as are an
    // empty text, a sign and a number too large for size_t.
    if (error != std::errc() || end != text.data() + text.size() || value == 0) return std::nullopt;
    return value;
}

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
    if (!object) return fail(error, file.string() + ": not a JSON object");
    if (!load(*object, error)) {
        // load has written its reason by now, and the file's name goes in front, as in
        // "client.json: unknown setting colour".
        if (error) *error = file.string() + ": " + *error;
        return false;
    }
    return true;
}

bool Settings::load(const json& object, std::string* error) {
    if (!object.is_object()) return fail(error, "not a JSON object");
    // Checked whole before anything is taken, so that a bad file changes nothing.
    for (const auto& [name, value] : object.items()) {
        if (!entryNamed(name)) return fail(error, "unknown setting " + name);
        if (!value.is_string()) return fail(error, name + " is not a text");
        bool counted = std::find(std::begin(kByteCounts), std::end(kByteCounts), name) !=
                       std::end(kByteCounts);
        if (counted && !byteCount(value.get<std::string>()))
            return fail(error, name + " is not a byte count");
    }
    for (const auto& [name, value] : object.items())
        this->*entryNamed(name)->member = value.get<std::string>();
    return true;
}

// A text taken by load is known to be a byte count; the default covers a build-time value or a
// direct assignment that is not one.
size_t Settings::answerByteCap() const {
    return byteCount(maxAnswerBytes).value_or(HttpRequest::kDefaultMaxBodyBytes);
}

size_t Settings::htmlByteCap() const {
    return byteCount(maxHtmlBytes).value_or(BoundedHtml::kDefaultMaxBytes);
}

size_t Settings::imageCacheByteCap() const {
    return byteCount(imageCacheBytes).value_or(kDefaultImageCacheBytes);
}
