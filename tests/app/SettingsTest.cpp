/*
 * Checks how the settings take values from a JSON file, refuse a bad one and return to their
 * built-in values. The settings are one shared object, so each test ends with a reset. Loading
 * only changes that object; ClientSetup::applySettings() then has to carry a value such as the
 * HTML cap to the code that uses it.
 */
#include "app/Settings.h"

#include <gtest/gtest.h>

#include "app/ClientSetup.h"
#include "platform/foundation/Files.h"
#include "platform/uikit/BoundedHtml.h"
#include "standin/StandinSettings.h"
#include "tests/support/TempFolder.h"

namespace {

class SettingsTest : public ::testing::Test {
  protected:
    void TearDown() override { Settings::shared().reset(); }
    // Each call replaces the same file, so a returned path stands for the latest text only.
    std::filesystem::path write(const std::string& text) {
        auto file = dir.path() / "settings.json";
        Files::writeAtomic(file, text);
        return file;
    }
    TempFolder dir;
};

TEST_F(SettingsTest, BuildValuesUntilAFileOverridesThem) {
    auto& settings = Settings::shared();
    EXPECT_EQ(settings.statsAppKey, "7e31a90b42");
    EXPECT_EQ(settings.deviceInterface, "");
    // The file names a single key. That one changes, and the others, such as statsAppKey, keep
    // their built-in values.
    ASSERT_TRUE(
        settings.loadFile(write(R"({"primaryServiceRoot":"http://127.0.0.1:5/mobservice/"})")));
    EXPECT_EQ(settings.primaryServiceRoot, "http://127.0.0.1:5/mobservice/");
    EXPECT_EQ(settings.statsAppKey, "7e31a90b42");
}

TEST_F(SettingsTest, TheHtmlCapReachesTheWebViews) {
    auto& settings = Settings::shared();
    EXPECT_EQ(settings.htmlByteCap(), BoundedHtml::kDefaultMaxBytes);
    ASSERT_TRUE(settings.loadFile(write(R"({"maxHtmlBytes":"4096"})")));
    ClientSetup::applySettings();
    EXPECT_EQ(BoundedHtml::maxBytes(), 4096u);
    // A reset alone does not reach BoundedHtml, so the settings are applied once more. This also
    // leaves the default cap in place for later tests.
    settings.reset();
    ClientSetup::applySettings();
    EXPECT_EQ(BoundedHtml::maxBytes(), BoundedHtml::kDefaultMaxBytes);
}

TEST_F(SettingsTest, ABadFileChangesNothingAndSaysWhy) {
    auto& settings = Settings::shared();
    const std::string before = settings.primaryServiceRoot;
    struct Case {
        const char* text;
        const char* why;
    };
    // Several rows pair a usable primaryServiceRoot with a bad entry. The root must still be the
    // old one afterwards, so a file is taken whole or not at all. Byte counts are texts of plain
    // digits above 0: "0", "16MB" and "-1" are refused.
    const Case cases[] = {
        {"not json", "not a JSON object"},
        {"[]", "not a JSON object"},
        {R"({"primaryServiceRoot":"x","colour":"red"})", "unknown setting colour"},
        {R"({"primaryServiceRoot":"x","signingSecret":5})", "signingSecret is not a text"},
        {R"({"primaryServiceRoot":"x","maxAnswerBytes":"0"})", "maxAnswerBytes is not a byte"},
        {R"({"primaryServiceRoot":"x","maxAnswerBytes":"16MB"})", "maxAnswerBytes is not a byte"},
        {R"({"primaryServiceRoot":"x","maxHtmlBytes":"-1"})", "maxHtmlBytes is not a byte"},
        {R"({"imageCacheBytes":"-1"})", "imageCacheBytes is not a byte"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(settings.loadFile(write(c.text), &error)) << c.text;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_EQ(settings.primaryServiceRoot, before);
    }
    std::string error;
    EXPECT_FALSE(settings.loadFile(dir.path() / "missing.json", &error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(SettingsTest, TakesTheFileTheStandinWrites) {
    StandinSettings standin;
    auto file = dir.path() / "client.json";
    // Nothing has to listen on port 4321; it only has to turn up in the addresses read back below.
    ASSERT_TRUE(standin.writeClientSettings(file, 4321));
    std::string error;
    ASSERT_TRUE(Settings::shared().loadFile(file, &error)) << error;
    EXPECT_EQ(Settings::shared().primaryServiceRoot, "http://127.0.0.1:4321/mobservice/");
    EXPECT_EQ(Settings::shared().ssoEndpoint, "http://127.0.0.1:4321/SSO.ashx");
    EXPECT_EQ(Settings::shared().signingSecret, standin.signingSecret);
}

}  // namespace
