#include "platform/kit/CrashReporter.h"

#include <gtest/gtest.h>

#include <csignal>

#include "platform/foundation/Files.h"
#include "tests/support/TempFolder.h"

namespace {

// Far past any stack; read at run time so that the compiler keeps the recursion.
volatile int deepest = 1 << 30;

// Calls itself until the stack runs out; the frame cannot be optimised away.
[[gnu::noinline]] int overflow(int depth) {
    if (depth > deepest) return 0;
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    return overflow(depth + 1) + frame[0];
}

TEST(CrashReporterTest, AStackOverflowLeavesItsRecord) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer takes stack overflows itself";
#endif
    TempFolder dir;
    auto log = dir.path() / "crash.log";
    CrashReporter::install(log);
    EXPECT_DEATH(overflow(0), "");
    CrashReporter::uninstall();
    auto text = Files::read(log);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "{\"event\":\"crash\",\"signal\":" + std::to_string(SIGSEGV) + "}\n");
}

}  // namespace
