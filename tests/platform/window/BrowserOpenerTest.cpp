/*
 * Checks which addresses are passed to the system's opener and in what form, by placing a script
 * called xdg-open first on PATH and reading back the arguments it received. The script runs in a
 * process of its own, so the test polls for its output file. PATH is shared by the whole process
 * and is restored after each test.
 */
#include "platform/window/BrowserOpener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/foundation/Files.h"
#include "tests/support/TempFolder.h"

namespace {

// A stand-in xdg-open on PATH that writes its arguments, one a line, into a file.
class BrowserOpenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        savedPath = path ? path : "";
        auto script = folder.path() / "xdg-open";
        // Writes under a temporary name and renames at the end, so the polling test never reads
        // half a file.
        ASSERT_TRUE(Files::writeAtomic(script,
                                       "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done"
                                       " > \"$(dirname \"$0\")/arguments.tmp\"\n"
                                       "mv \"$(dirname \"$0\")/arguments.tmp\" "
                                       "\"$(dirname \"$0\")/arguments\"\n"));
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        // The old folders stay on PATH, because the script itself needs dirname and mv.
        setenv("PATH", (folder.path().string() + ":" + savedPath).c_str(), 1);
    }
    void TearDown() override { setenv("PATH", savedPath.c_str(), 1); }

    // What the stand-in was started with; waits a bounded time for it to have run.
    std::string arguments() {
        auto file = folder.path() / "arguments";
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!Files::exists(file) && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
        // The fallback text makes a timeout readable in the failed comparison.
        return Files::read(file).value_or("(never ran)");
    }

    TempFolder folder;
    std::string savedPath;
};

TEST_F(BrowserOpenerTest, TheAddressIsOneArgumentAndNoShellReadsIt) {
    // A shell would split this at the ampersand and semicolon and run the touch command. One line
    // of output shows it arrived whole.
    const std::string url = "http://127.0.0.1:18080/store/app?a=1&b=$(touch pwned);c='x y'";
    ASSERT_TRUE(BrowserOpener::open(url));
    EXPECT_EQ(arguments(), url + "\n");
    EXPECT_FALSE(Files::exists(folder.path() / "pwned"));
    EXPECT_FALSE(Files::exists(std::filesystem::current_path() / "pwned"));
}

TEST_F(BrowserOpenerTest, OnlyWebAddressesAreHandedOn) {
    struct Case {
        const char* url;
        bool web;
    };
    // The scheme matches in either case. A leading dash, which a program could take for an option,
    // and an embedded newline are both refused.
    for (const Case c :
         {Case{"https://example.invalid/", true}, Case{"HTTP://x/", true},
          Case{"OrisTalk://", false}, Case{"file:///etc/passwd", false}, Case{"-http://x", false},
          Case{"http://x/\nsecond", false}, Case{"", false}}) {
        EXPECT_EQ(BrowserOpener::isWebAddress(c.url), c.web) << c.url;
    }
    EXPECT_FALSE(BrowserOpener::open("OrisTalk://"));
    EXPECT_FALSE(Files::exists(folder.path() / "arguments"));
}

}  // namespace
