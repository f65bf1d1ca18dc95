#include "standin/CommandLine.h"

#include <gtest/gtest.h>

#include "platform/foundation/Files.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(CommandLineTest, ReadsEveryOption) {
    CommandLine line;
    std::string error;
    ASSERT_TRUE(CommandLine::parse(
        {"--port", "8080", "--settings", "s.json", "--write-settings", "c.json", "--log", "r.log",
         "--data", "seed", "--fault", "check.is.attend=error:停", "--fault", "a.b=nonjson"},
        line, error))
        << error;
    EXPECT_EQ(line.port, 8080);
    EXPECT_EQ(line.settingsFile, "s.json");
    EXPECT_EQ(line.writeSettingsFile, "c.json");
    EXPECT_EQ(line.logFile, "r.log");
    EXPECT_EQ(line.dataDir, "seed");
    // A repeated --fault adds an entry, in the order given, and does not replace the one before.
    ASSERT_EQ(line.faults.size(), 2u);
    EXPECT_EQ(line.faults[0].first, "check.is.attend");
    EXPECT_EQ(line.faults[0].second.message, "停");
    EXPECT_EQ(line.faults[1].second.answer, Fault::Answer::NonJson);
    EXPECT_FALSE(line.help);
}

TEST(CommandLineTest, RejectsBadArguments) {
    // 65536 is one above the largest TCP port. The faults fail for want of an equals sign, of a
    // method before it and of a known answer after it.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},           {"--port"},
        {"--port", "x"},       {"--port", "-1"},
        {"--port", "65536"},   {"--fault", "nomethod"},
        {"--fault", "=error"}, {"--fault", "a.b=boom"},
    };
    for (const auto& args : cases) {
        // A new line and error for each case, so nothing left from the one before can satisfy the
        // checks.
        CommandLine line;
        std::string error;
        EXPECT_FALSE(CommandLine::parse(args, line, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(CommandLineTest, OptionsOverrideTheSettingsFile) {
    TempFolder folder;
    auto path = folder.path() / "standin.json";
    ASSERT_TRUE(
        Files::writeAtomic(path, R"({"port": 9000, "signingSecret": "wxyz", "logFile": "file.log",
                  "storeVersion": "1.0.9", "faults": {"a.b": "http500", "c.d": "nonjson"}})"));
    CommandLine line;
    std::string error;
    ASSERT_TRUE(
        CommandLine::parse({"--settings", path.string(), "--port", "9001", "--log", "option.log",
                            "--fault", "a.b=delay:1", "--store-version", "1.1.0"},
                           line, error));
    StandinSettings settings;
    ASSERT_TRUE(line.settings(settings, error)) << error;
    EXPECT_EQ(settings.port, 9001);
    EXPECT_EQ(settings.signingSecret, "wxyz");
    EXPECT_EQ(settings.logFile, "option.log");
    EXPECT_EQ(settings.storeVersion, "1.1.0");
    // An option replaces the file's whole fault for that method: a.b loses its http500 and answers
    // normally after one second. c.d, which no option names, keeps the file's fault.
    EXPECT_EQ(settings.faults["a.b"].delaySeconds, 1.0);
    EXPECT_EQ(settings.faults["a.b"].answer, Fault::Answer::Normal);
    EXPECT_EQ(settings.faults["c.d"].answer, Fault::Answer::NonJson);

    CommandLine missing;
    // Parsing succeeds because it does not open the file; settings() is the step that fails.
    ASSERT_TRUE(
        CommandLine::parse({"--settings", (folder.path() / "none").string()}, missing, error));
    EXPECT_FALSE(missing.settings(settings, error));
}

}  // namespace
