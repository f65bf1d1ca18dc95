/*
 * Checks the usage service, which records sessions, pages and reports in memory and appends each
 * event as a JSON line to a log in Library. Time comes from the virtual clock, so event times and
 * the length of a session are exact numbers. Nothing is recorded until start succeeds. From then
 * on, leaving and returning to the foreground decides whether the session goes on, and a report
 * counts the events since the last one. Runs share the log through the home folder, so events left
 * unreported by one run are counted by the next.
 */
#include "platform/kit/UsageStatistics.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <sstream>
#include <thread>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "platform/kit/CrashReporter.h"
#include "platform/uikit/UIApplication.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VirtualTime.h"

namespace {

using Kind = UsageStatistics::Event::Kind;
using Event = UsageStatistics::Event;

// Builds an expected event. Fields not set here keep their defaults, so comparing with it also
// checks that the service left them alone.
Event event(Kind kind, int session, double time) {
    Event e;
    e.kind = kind;
    e.session = session;
    e.time = time;
    return e;
}

// The count is the number of events the report covers, without the report itself.
Event report(int session, double time, int count) {
    Event e = event(Kind::Report, session, time);
    e.count = count;
    return e;
}

Event page(Kind kind, int session, double time, const std::string& name, double duration = 0.0) {
    Event e = event(kind, session, time);
    e.page = name;
    e.duration = duration;
    return e;
}

class UsageStatisticsTest : public VirtualTime {
  protected:
    void SetUp() override {
        VirtualTime::SetUp();
        AppHome::setRoot(home.path());
    }

    // The launch's settings, in the launch's order.
    void configureAsAtLaunch(UsageStatistics& s) {
        s.setCrashReportEnabled(true);
        s.setChannel("appstore");
        s.setSendPolicy(UsageStatistics::SendPolicy::AtSessionStart);
        s.setWifiOnly(false);
        s.setSessionContinueSeconds(30);
        s.setAppVersion("1.2.0");
        s.setDebugOutput(false);
    }

    // A missing log gives no lines. A line that is not valid JSON becomes a null entry, so the
    // count still matches the file and a broken line shows up in the checks.
    std::vector<json> logLines() {
        std::vector<json> lines;
        std::istringstream in(Files::read(AppHome::library() / "UsageStatistics.log").value_or(""));
        for (std::string line; std::getline(in, line);)
            lines.push_back(Json::parse(line).value_or(json()));
        return lines;
    }

    TempFolder home;
    UsageStatistics stats;
};

TEST_F(UsageStatisticsTest, StartKeepsTheSettingsAndReportsTheFirstSession) {
    configureAsAtLaunch(stats);
    // Moving the clock first makes the event times 3, so a service that counted from its own start
    // would give 0 and fail.
    advance(3);
    EXPECT_EQ(stats.session(), 0);
    ASSERT_TRUE(stats.start("7e31a90b42"));

    auto settings = stats.settings();
    EXPECT_TRUE(settings.crashReportEnabled);
    EXPECT_EQ(settings.channel, "appstore");
    EXPECT_EQ(settings.sendPolicy, UsageStatistics::SendPolicy::AtSessionStart);
    EXPECT_FALSE(settings.wifiOnly);
    EXPECT_EQ(settings.sessionContinueSeconds, 30);
    EXPECT_EQ(settings.appVersion, "1.2.0");
    EXPECT_FALSE(settings.debugOutput);
    EXPECT_EQ(stats.appKey(), "7e31a90b42");
    EXPECT_TRUE(CrashReporter::isInstalled());

    EXPECT_EQ(stats.session(), 1);
    EXPECT_EQ(stats.events(),
              (std::vector<Event>{event(Kind::SessionStart, 1, 3), report(1, 3, 1)}));
    EXPECT_FALSE(stats.start("7e31a90b42")) << "a second start";
    EXPECT_EQ(stats.events().size(), 2u);
}

TEST_F(UsageStatisticsTest, NothingIsRecordedBeforeAStartWithAKey) {
    // Neither the page before the refused start nor the one after it may leave a trace, in memory
    // or on disk.
    stats.beginPage("登录界面");
    EXPECT_FALSE(stats.start(""));
    stats.endPage("登录界面");
    EXPECT_FALSE(stats.isStarted());
    EXPECT_TRUE(stats.events().empty());
    EXPECT_FALSE(Files::exists(AppHome::library() / "UsageStatistics.log"));
}

TEST_F(UsageStatisticsTest, PagesCarryTheirNameSessionAndTimeShown) {
    ASSERT_TRUE(stats.start("7e31a90b42"));
    advance(5);
    stats.beginPage("登录界面");
    advance(2.5);
    stats.endPage("登录界面");
    stats.endPage("注册界面");  // never begun: no duration
    auto events = stats.events();
    // The start and its report come first, so the pages begin at index 2.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[2], page(Kind::PageBegin, 1, 5, "登录界面"));
    EXPECT_EQ(events[3], page(Kind::PageEnd, 1, 7.5, "登录界面", 2.5));
    EXPECT_EQ(events[4], page(Kind::PageEnd, 1, 7.5, "注册界面"));
}

TEST_F(UsageStatisticsTest, AReturnAfterTheContinueTimeStartsANewSessionAndReports) {
    struct Case {
        double away;
        int session;
    };
    // The setting is 30 seconds and the limit counts as passed: 29.9 goes on with session 1, while
    // exactly 30 starts session 2.
    for (auto [away, session] : {Case{0, 1}, Case{29.9, 1}, Case{30, 2}, Case{600, 2}}) {
        UsageStatistics s;
        configureAsAtLaunch(s);
        // The clock runs on from case to case, so expected times are counted from here and not
        // from 0.
        double start = loop().now();
        ASSERT_TRUE(s.start("7e31a90b42"));
        s.beginPage("挑战赛主界面");
        advance(10);
        s.didEnterBackground();
        advance(away);
        s.willEnterForeground();
        EXPECT_EQ(s.session(), session) << away;
        auto events = s.events();
        if (session == 1) {
            // Session start, its report and the page: a short absence adds no event.
            EXPECT_EQ(events.size(), 3u) << away;
            continue;
        }
        ASSERT_EQ(events.size(), 6u) << away;
        // The old session ends at the moment of leaving, not of returning, so it lasted 10 seconds
        // however long the absence was.
        Event end = event(Kind::SessionEnd, 1, start + 10);
        end.duration = 10;
        EXPECT_EQ(events[3], end);
        EXPECT_EQ(events[4], event(Kind::SessionStart, 2, start + 10 + away));
        EXPECT_EQ(events[5], report(2, start + 10 + away, 3)) << "page, end and start";
    }
}

TEST_F(UsageStatisticsTest, TheContinueTimeIsASettingAndOnlyTheFirstLeavingCounts) {
    stats.setSessionContinueSeconds(5);
    ASSERT_TRUE(stats.start("k"));
    stats.didEnterBackground();
    advance(3);
    // The second leaving must not restart the count. From the first it makes 3 + 3 = 6 seconds,
    // past the limit of 5; from the second it would be 3 and the session would go on.
    stats.didEnterBackground();
    advance(3);
    stats.willEnterForeground();
    EXPECT_EQ(stats.session(), 2);
    stats.willEnterForeground();  // no leaving before it
    EXPECT_EQ(stats.session(), 2);
}

// The application object tells the service through its notifications, and only a started one.
TEST_F(UsageStatisticsTest, HearsTheApplicationLeaveAndReturnOnceStarted) {
    // A new application object keeps observers and state of earlier tests out of this one.
    UIApplication::reset();
    auto application = UIApplication::sharedApplication();
    application->enterBackground();
    advance(60);
    application->enterForeground();
    EXPECT_EQ(stats.session(), 0);

    ASSERT_TRUE(stats.start("k"));
    application->enterBackground();
    advance(60);
    application->enterForeground();
    EXPECT_EQ(stats.session(), 2);

    stats.reset();
    ASSERT_TRUE(stats.start("k"));
    // The service was listening again, so this shows that reset also ends the listening. Otherwise
    // the return below would reach it.
    stats.reset();
    application->enterBackground();
    advance(60);
    application->enterForeground();
    EXPECT_EQ(stats.session(), 0) << "a reset service hears nothing";
    UIApplication::reset();
}

TEST_F(UsageStatisticsTest, OnRequestReportsOnlyWhenAsked) {
    stats.setSendPolicy(UsageStatistics::SendPolicy::OnRequest);
    ASSERT_TRUE(stats.start("k"));
    stats.beginPage("排名榜界面");
    // Session start and page only: under this policy a start sends no report.
    EXPECT_EQ(stats.events().size(), 2u);
    stats.sendPending();
    // The clock has not moved, so the time is 0, and the count of 2 covers the start and the page.
    EXPECT_EQ(stats.events().back(), report(1, 0, 2));
    stats.sendPending();
    EXPECT_EQ(stats.events().size(), 3u) << "nothing left to report";
}

TEST_F(UsageStatisticsTest, EventsAreAppendedToAPrivateLogAndAnEarlierRunsArePending) {
    configureAsAtLaunch(stats);
    ASSERT_TRUE(stats.start("7e31a90b42"));
    stats.beginPage("登录界面");
    stats.endPage("登录界面");

    auto lines = logLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["event"], "session_start");
    EXPECT_EQ(lines[0]["channel"], "appstore");
    EXPECT_EQ(lines[0]["version"], "1.2.0");
    EXPECT_EQ(lines[1]["event"], "report");
    // The log states the reverse of the setting: wifiOnly is false, so any network may be used.
    EXPECT_EQ(lines[1]["anyNetwork"], true);
    EXPECT_EQ(lines[2]["page"], "登录界面");
    EXPECT_EQ(lines[3]["event"], "page_end");
    // The app key must not appear in any line of the log.
    for (const auto& line : lines) EXPECT_EQ(line.dump().find("7e31a90b42"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat(stats.logFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A second object on the same home stands for the next run and finds the earlier log. The
    // first run's start was already reported, which leaves its two page events.
    UsageStatistics nextRun;
    ASSERT_TRUE(nextRun.start("7e31a90b42"));
    EXPECT_EQ(nextRun.events().back().count, 3) << "two pages from before and the new start";
    // The four lines from before stay, and the new run appends its start and its report.
    EXPECT_EQ(logLines().size(), 6u);
}

TEST_F(UsageStatisticsTest, PagesFromManyThreadsAreAllRecorded) {
    ASSERT_TRUE(stats.start("k"));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) stats.beginPage("页面" + std::to_string(t));
        });
    for (auto& thread : threads) thread.join();
    // Two events from the start and 4 * 50 pages. This holds only while kKeptEvents is at least
    // 202, as older events are dropped from memory.
    EXPECT_EQ(stats.events().size(), 2u + 200u);
    // Each line must also be whole: text mixed by two threads at once would change the number of
    // lines.
    EXPECT_EQ(logLines().size(), 2u + 200u);
}

TEST_F(UsageStatisticsTest, ALongRunKeepsTheLatestEventsInMemoryAndEveryOneInTheLog) {
    ASSERT_TRUE(stats.start("k"));
    const std::size_t pages = 3 * UsageStatistics::kKeptEvents;
    for (std::size_t i = 0; i < pages; ++i) stats.beginPage("页面" + std::to_string(i));
    auto kept = stats.events();
    ASSERT_EQ(kept.size(), UsageStatistics::kKeptEvents);
    EXPECT_EQ(kept.back().page, "页面" + std::to_string(pages - 1));
    // Of 3 * kKeptEvents pages the last third remains, so the oldest one kept has the index 2 *
    // kKeptEvents. The start and its report have gone from memory as well.
    EXPECT_EQ(kept.front().page, "页面" + std::to_string(pages - kept.size()));
    // The log has no such limit and still holds the start and its report.
    EXPECT_EQ(logLines().size(), 2u + pages);
}

TEST_F(UsageStatisticsTest, CrashReportingFollowsItsSettingAndLogsAFatalSignal) {
    ASSERT_TRUE(stats.start("k"));
    EXPECT_FALSE(CrashReporter::isInstalled());
    // The setting takes effect at once on a started service; no new start is needed.
    stats.setCrashReportEnabled(true);
    EXPECT_TRUE(CrashReporter::isInstalled());
    // The abort happens in a child process, which has the handler from this one and writes to the
    // same log on disk. That is why the line can be read here afterwards.
    EXPECT_DEATH(std::abort(), "");
    // Switching the setting off takes the handler out again, so a crash in a later test would not
    // write to this home.
    stats.setCrashReportEnabled(false);
    EXPECT_FALSE(CrashReporter::isInstalled());
    auto lines = logLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), json({{"event", "crash"}, {"signal", SIGABRT}}));
}

}  // namespace
