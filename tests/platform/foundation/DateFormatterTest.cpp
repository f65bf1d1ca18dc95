/*
 * Pins down how seconds since 1970 become text, and where those seconds come from. The pattern
 * table runs the static formatter in several time zones, while the other tests feed it from
 * WallClock in its fixed, run-loop and system modes. Time zone and wall clock are both
 * process-wide, so the fixture sets the zone before each test and restores both afterwards.
 */
#include "platform/foundation/DateFormatter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/WallClock.h"
#include "tests/support/VirtualTime.h"

namespace {

// Runs each test in a known time zone and with a known wall clock, whatever the machine says.
class DateFormatterTest : public VirtualTime {
  protected:
    void SetUp() override {
        VirtualTime::SetUp();
        if (const char* tz = std::getenv("TZ")) savedZone = tz;
        useZone("CST-8");
    }
    void TearDown() override {
        // The old zone must come back even if a test changed it several times; tzset makes the C
        // library take up the new value.
        if (savedZone)
            ::setenv("TZ", savedZone->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
        WallClock::useSystemClock();
        VirtualTime::TearDown();
    }
    // POSIX zone strings count hours west of Greenwich, so the signs look reversed: "CST-8" is
    // eight hours ahead of UTC, and "XST+5" turns 16:53 UTC into 11:53.
    static void useZone(const char* zone) {
        ::setenv("TZ", zone, 1);
        ::tzset();
    }

    // Empty when TZ was not set at all, which TearDown restores by unsetting it, not by setting an
    // empty text.
    std::optional<std::string> savedZone;
};

// 2014-05-13 16:53:20 UTC, a Tuesday.
constexpr double moment = 1400000000.0;

TEST_F(DateFormatterTest, PatternsOfTheClientInLocalTime) {
    struct Case {
        const char* pattern;
        const char* zone;
        double seconds;
        const char* expected;
    };
    // Edge cases include fractions, which are cut (59.75 stays second 59), times before 1970,
    // letters without a meaning here such as Q and x, which pass through, and 1e300, which has no
    // calendar date and gives an empty text.
    const std::vector<Case> cases = {
        {"yyyy-MM-dd HH:mm:ss", "CST-8", moment, "2014-05-14 00:53:20"},
        {"yyyy-MM-dd HH:mm:ss", "UTC0", moment, "2014-05-13 16:53:20"},
        {"yyyy-MM-dd HH:mm:ss", "XST+5", moment, "2014-05-13 11:53:20"},
        {"yyyy-MM-dd HH:mm", "CST-8", moment, "2014-05-14 00:53"},
        {"M月d日 H:mm", "CST-8", moment, "5月14日 0:53"},
        {"M月d日 H:mm", "CST-8", 1388550000.0, "1月1日 12:20"},
        {"yyyy-MM-dd HH:mm:ss", "CST-8", 1388534399.0, "2014-01-01 07:59:59"},
        {"yyyy-MM-dd HH:mm:ss", "UTC0", 1388534399.75, "2013-12-31 23:59:59"},  // not rounded up
        {"yy/M/d h:mm a", "UTC0", moment, "14/5/13 4:53 下午"},
        {"h a", "UTC0", 1388534400.0, "12 上午"},
        {"HH:mm:ss.SSS", "UTC0", moment + 0.25, "16:53:20.250"},
        {"EEE EEEE", "UTC0", moment, "周二 星期二"},
        {"'at' HH 'o''clock' ''", "UTC0", moment, "at 16 o'clock '"},
        {"yyyyMMddHHmmss", "UTC0", 0.0, "19700101000000"},
        {"yyyy-MM-dd", "UTC0", -1.0, "1969-12-31"},
        {"Q x", "UTC0", moment, "Q x"},
        {"yyyy", "UTC0", 1e300, ""},
    };
    for (const auto& c : cases) {
        useZone(c.zone);
        EXPECT_EQ(DateFormatter::format(c.seconds, c.pattern), c.expected)
            << c.pattern << " in " << c.zone << " at " << c.seconds;
    }
}

TEST_F(DateFormatterTest, FixedWallClockFeedsTheFormatter) {
    WallClock::setFixed(moment);
    DateFormatter stamp("yyyy-MM-dd HH:mm:ss");
    EXPECT_EQ(stamp.format(WallClock::now()), "2014-05-14 00:53:20");
    // A fixed wall clock ignores the virtual run loop, so the stamp stays the same after 30
    // seconds.
    advance(30.0);
    EXPECT_EQ(stamp.format(WallClock::now()), "2014-05-14 00:53:20");
}

TEST_F(DateFormatterTest, WallClockCanFollowTheVirtualRunLoop) {
    WallClock::followRunLoop(moment);
    EXPECT_DOUBLE_EQ(WallClock::now(), moment);
    advance(61.5);
    EXPECT_DOUBLE_EQ(WallClock::now(), moment + 61.5);
    // 00:53:20 plus 61.5 seconds is 00:54:21.5, and the half second is dropped.
    EXPECT_EQ(DateFormatter::format(WallClock::now(), "H:mm:ss"), "0:54:21");
}

TEST_F(DateFormatterTest, SystemWallClockIsTheDefault) {
    WallClock::setFixed(1.0);
    WallClock::useSystemClock();
    double before = static_cast<double>(std::time(nullptr));
    double now = WallClock::now();
    EXPECT_GE(now, before);
    EXPECT_LT(now, before + 60.0);
}

}  // namespace
