#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/foundation/Json.h"

// The client's configuration: the build-time values, overridden by a settings file (a JSON object
// of texts under the same names) given at launch.
class Settings {
  public:
    static Settings& shared();

    // Back to the build-time values.
    void reset();
    // Takes the known names of the file; false (and nothing changed) when the file cannot be read,
    // is not a JSON object, holds an unknown name or a value that is not a text.
    bool loadFile(const std::filesystem::path& file, std::string* error = nullptr);
    // The same for a JSON value.
    bool load(const json& object, std::string* error = nullptr);

    std::string freeTrafficServiceRoot;
    std::string primaryServiceRoot;
    std::string pointsServiceRoot;
    std::string pointsServiceFreeChargeRoot;
    std::string ssoEndpoint;
    std::string storeLookupUrl;
    std::string storePageUrl;
    std::string statsAppKey;
    std::string signingSecret;
    std::string ssoAppKey;
    std::string parentAppBundleId;
    std::string deviceInterface;
    // Decimal digits; a longer answer of the service is a failure.
    std::string maxAnswerBytes;

    // Decimal digits; a web view lays out at most this much of an HTML text.
    std::string maxHtmlBytes;
    // Decimal digits; the image cache's files are kept within this total.
    std::string imageCacheBytes;

    // maxAnswerBytes as a number.
    size_t answerByteCap() const;
    // maxHtmlBytes as a number.
    size_t htmlByteCap() const;
    // imageCacheBytes as a number.
    size_t imageCacheByteCap() const;

  private:
    Settings();
};
