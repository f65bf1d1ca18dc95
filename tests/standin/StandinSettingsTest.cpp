#include "standin/StandinSettings.h"

#include <gtest/gtest.h>

#include "platform/foundation/Files.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(StandinSettingsTest, ClientSettingsPointAtTheStandin) {
    StandinSettings settings;
    settings.signingSecret = "abcd";
    settings.ssoAppKey = "0123abcd";
    const std::string base = "http://127.0.0.1:4567";
    // The whole object is compared, so a key added or dropped fails as surely as a wrong value.
    // The port in the URLs must come from the argument, since settings.port is still 0 here.
    json expected = {
        {"freeTrafficServiceRoot", base + "/mobservice/"},
        {"primaryServiceRoot", base + "/mobservice/"},
        {"pointsServiceRoot", base + "/yerapi/info/IntergralSys.ashx"},
        {"pointsServiceFreeChargeRoot", base + "/yerapi/info/IntergralSys.ashx"},
        {"ssoEndpoint", base + "/SSO.ashx"},
        {"storeLookupUrl", base + "/store/lookup"},
        {"storePageUrl", base + "/store/app"},
        {"signingSecret", "abcd"},
        {"ssoAppKey", "0123abcd"},
        {"statsAppKey", "7e31a90b42"},
        {"parentAppBundleId", settings.parentAppBundleId},
    };
    EXPECT_EQ(settings.clientSettings(4567), expected);
}

TEST(StandinSettingsTest, DefaultsHaveTheAgreedForms) {
    StandinSettings settings;
    auto all = [](const std::string& text, auto accepts) {
        for (char c : text)
            if (!accepts(c)) return false;
        return true;
    };
    auto lowerLetter = [](char c) { return c >= 'a' && c <= 'z'; };
    auto lowerHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
    // Length is checked separately because all() is true for an empty string.
    EXPECT_EQ(settings.signingSecret.size(), 4u);
    EXPECT_TRUE(all(settings.signingSecret, lowerLetter));
    EXPECT_EQ(settings.ssoAppKey.size(), 8u);
    EXPECT_TRUE(all(settings.ssoAppKey, lowerHex));
    EXPECT_EQ(settings.statsAppKey, "7e31a90b42");
    EXPECT_EQ(settings.port, 0);
    EXPECT_TRUE(fs::is_directory(settings.dataDir)) << settings.dataDir;
    EXPECT_EQ(settings.dataDir, fs::path(QWJDS_SOURCE_DIR) / "standin" / "data");
}

TEST(StandinSettingsTest, WrittenClientSettingsAreOwnerOnly) {
    TempFolder folder;
    auto path = folder.path() / "client.json";
    StandinSettings settings;
    ASSERT_TRUE(settings.writeClientSettings(path, 4567));
    auto text = Files::read(path);
    ASSERT_TRUE(text);
    // A failed parse becomes JSON null, which cannot equal the settings object, so unreadable
    // output fails the comparison.
    EXPECT_EQ(Json::parse(*text).value_or(nullptr), settings.clientSettings(4567));
    // The mask keeps only permission bits, and exact equality means one group or other bit is
    // enough to fail.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // The parent folder does not exist, and the write must report that with false.
    EXPECT_FALSE(settings.writeClientSettings(folder.path() / "missing" / "client.json", 1));
}

TEST(StandinSettingsTest, ReadsASettingsFileOverTheDefaults) {
    TempFolder folder;
    auto path = folder.path() / "standin.json";
    ASSERT_TRUE(Files::writeAtomic(path, R"({"port": 8123, "signingSecret": "wxyz",
        "ssoAppKey": "ffff0000", "statsAppKey": "0000000000", "parentAppBundleId": "a.b",
        "dataDir": "/tmp/seed", "logFile": "/tmp/log.jsonl",
        "faults": {"check.is.attend": "http500", "/store/lookup": "delay:2"}})"));
    StandinSettings settings;
    std::string error;
    ASSERT_TRUE(settings.readFile(path, error)) << error;
    EXPECT_EQ(settings.port, 8123);
    EXPECT_EQ(settings.signingSecret, "wxyz");
    EXPECT_EQ(settings.ssoAppKey, "ffff0000");
    EXPECT_EQ(settings.statsAppKey, "0000000000");
    EXPECT_EQ(settings.parentAppBundleId, "a.b");
    EXPECT_EQ(settings.dataDir, "/tmp/seed");
    EXPECT_EQ(settings.logFile, "/tmp/log.jsonl");
    // Counted before the lookups, because operator[] on a map would add a missing key.
    ASSERT_EQ(settings.faults.size(), 2u);
    EXPECT_EQ(settings.faults["check.is.attend"].answer, Fault::Answer::Http500);
    EXPECT_EQ(settings.faults["/store/lookup"].delaySeconds, 2.0);
}

TEST(StandinSettingsTest, RejectsBadSettings) {
    struct Case {
        const char* text;
        const char* errorPart;
    };
    // Each message must name the offending key. An unknown key is refused, the string "80" is not
    // converted to a port, and 70000 exceeds the highest port, 65535.
    const Case cases[] = {
        {"[]", "object"},
        {R"({"prot": 1})", "prot"},
        {R"({"port": "80"})", "port"},
        {R"({"port": 70000})", "port"},
        {R"({"signingSecret": 4})", "signingSecret"},
        {R"({"faults": {"a.b": "boom"}})", "faults"},
        {R"({"faults": ["http500"]})", "faults"},
    };
    for (const auto& c : cases) {
        StandinSettings settings;
        std::string error;
        // The parse result is dereferenced unchecked, so every case must be valid JSON; malformed
        // text goes through readFile below.
        EXPECT_FALSE(settings.read(*Json::parse(c.text), error)) << c.text;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.text << ": " << error;
    }
    TempFolder folder;
    StandinSettings settings;
    std::string error;
    EXPECT_FALSE(settings.readFile(folder.path() / "none.json", error));
    ASSERT_TRUE(Files::writeAtomic(folder.path() / "bad.json", "{"));
    EXPECT_FALSE(settings.readFile(folder.path() / "bad.json", error));
}

}  // namespace
