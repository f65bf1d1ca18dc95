/*
 * Checks the strip of activity pictures that ActivityBanner builds on its host screen: which
 * records get a slide, how the strip turns, and what a tap on a slide does. The banner asks for
 * its list when the host loads, and the first usable answer builds the strip. Tests of particular
 * records therefore let that request fail and hand their own answer to requestFinished(). The
 * scroll view holds one slide per usable picture, 320 wide, between a copy of the last slide at
 * the left end and a copy of the first at the right.
 */
#include "challenge/ActivityBanner.h"

#include <gtest/gtest.h>

#include "challenge/HDViewController.h"
#include "platform/foundation/Timer.h"
#include "platform/net/HttpResponse.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIPageControl.h"
#include "platform/uikit/UIScrollView.h"
#include "standin/Fault.h"
#include "tests/challenge/SectionScreenFixture.h"

namespace {

// A screen that carries the banner as the home screen does: made when its view loads.
class BannerHost : public FLViewController {
  public:
    void viewDidLoad() override {
        FLViewController::viewDidLoad();
        // The host owns the banner and the banner keeps this callback, so a strong pointer in it
        // would form a cycle and the host would never be released.
        std::weak_ptr<BannerHost> weak = self<BannerHost>();
        banner = std::make_shared<ActivityBanner>(self<FLViewController>(), [weak] {
            if (auto host = weak.lock()) ++host->nicknameOpened;
        });
        banner->LookIsHaveActivity();
    }
    std::shared_ptr<ActivityBanner> banner;
    int nicknameOpened = 0;
};

class ActivityBannerTest : public SectionScreenFixture {
  protected:
    std::shared_ptr<BannerHost> openHost() {
        auto host = std::make_shared<BannerHost>();
        navigation()->pushViewController(host, false);
        harness.runUntilIdle();
        return host;
    }
    std::string media(const std::string& name) {
        return "http://127.0.0.1:" + std::to_string(standin.port()) + "/media/" + name;
    }
    // With the defaults a record gets a slide if its picture is usable, and no caption, since
    // "IS_SHOW" and "JOINNUM" are 0.
    json activity(int id, json photo, json flag = 0, json start = 1) {
        return {{"ID", id},          {"ANAME", "活动" + std::to_string(id)},
                {"PHOTOURL", photo}, {"LINKURL", media("none")},
                {"FLAG", flag},      {"IS_START", start},
                {"IS_SHOW", 0},      {"JOINNUM", 0},
                {"CONTENTSHOW", ""}, {"IS_APPLECHECK", 1}};
    }
    static HttpResponse answered(const std::string& body) {
        HttpResponse response;
        response.status = 200;
        response.body = body;
        response.contentType = "application/json";
        // As the network thread reads it.
        if (auto kept = ActivityBanner::readAnswer(body))
            response.parsed = std::make_shared<json>(std::move(*kept));
        return response;
    }
    static HttpResponse answer(const json& records) {
        // The list is wrapped once more, so "activities" is an array whose first entry is the
        // array of records. A record placed directly in "activities" shows nothing, as a later
        // test checks.
        json body = {
            {"response", {{"RESULT", json::array({{{"activities", json::array({records})}}})}}}};
        return answered(body.dump());
    }
    // A fresh banner on a fresh host, built from these records.
    std::shared_ptr<BannerHost> hostWith(const json& records) {
        // The banner's own request must fail first: had it succeeded, the seeded list would have
        // built the strip and the records given here would be ignored.
        standin.setFault("getActivity_chg", Fault{.answer = Fault::Answer::Http500});
        auto host = openHost();
        // Lets the failure message pass, so that tests can expect an empty list of messages
        // afterwards.
        harness.advance(3);
        host->banner->requestFinished(answer(records));
        harness.runUntilIdle();
        return host;
    }
    // The slides (not the end copies) in order, as (x, record index).
    static std::vector<std::pair<double, int>> slides(const ActivityBanner& banner) {
        // The end copies carry no gesture recognizer, which is how they are told from slides. The
        // tag is the index in the list of records, not the position in the strip.
        std::vector<std::pair<double, int>> found;
        for (const auto& view : banner.scrollView()->subviews())
            if (!view->gestureRecognizers().empty())
                found.emplace_back(view->frame().origin.x, view->tag());
        return found;
    }
    static std::shared_ptr<UIView> slideAt(const ActivityBanner& banner, double x) {
        // Comparing for equality works here because the positions are whole multiples of 320. Null
        // means that no view starts at x.
        for (const auto& view : banner.scrollView()->subviews())
            if (view->frame().origin.x == x) return view;
        return nullptr;
    }
};

TEST_F(ActivityBannerTest, TheSeededListGivesASlideForEachRecordWithAPicture) {
    standin.log().clear();
    auto host = openHost();
    auto asked = sent("getActivity_chg");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], (json{{"method", "getActivity_chg"}, {"PAGE", "1"}, {"LIMIT", "10"}}));
    EXPECT_TRUE(harness.waitingIndicators().empty());
    auto& banner = *host->banner;
    ASSERT_TRUE(banner.huodongbackView()) << harness.dump();
    EXPECT_EQ(banner.huodongbackView()->superview(), host->view().get());
    EXPECT_EQ(banner.huodongbackView()->frame(), CGRectMake(0, 2, 320, 50));
    EXPECT_EQ(banner.ActivityArray().size(), 4u);
    // Record 2 (index 2) has no picture.
    EXPECT_EQ(slides(banner), (std::vector<std::pair<double, int>>{{320, 0}, {640, 1}, {960, 3}}));
    EXPECT_EQ(banner.slideImages().size(), 3u);
    // Three slides and two end copies make 5 × 320 = 1600. The strip starts at 320 because the
    // copy of the last slide lies at 0.
    EXPECT_EQ(banner.scrollView()->contentSize(), (CGSize{1600, 50}));
    EXPECT_EQ(banner.scrollView()->contentOffset().x, 320);
    EXPECT_TRUE(banner.scrollView()->isPagingEnabled());
    ASSERT_TRUE(slideAt(banner, 0));
    ASSERT_TRUE(slideAt(banner, 1280));
    // The copies share the image objects of the slides they repeat: the left end shows the last
    // picture and the right end the first.
    EXPECT_EQ(std::dynamic_pointer_cast<UIImageView>(slideAt(banner, 0))->image(),
              banner.slideImages().back());
    EXPECT_EQ(std::dynamic_pointer_cast<UIImageView>(slideAt(banner, 1280))->image(),
              banner.slideImages().front());
    EXPECT_EQ(banner.pageControl()->numberOfPages(), 3);
    EXPECT_EQ(banner.pageControl()->frame(), CGRectMake(100, 35, 100, 20));
    ASSERT_TRUE(banner.timer());
    EXPECT_EQ(banner.timer()->interval(), 4);  // four records, three slides
    EXPECT_TRUE(banner.timer()->repeats());
    // Captions where "IS_SHOW" and "JOINNUM" are both above 0.
    auto caption = [&](double x) -> std::string {
        auto slide = slideAt(banner, x);
        for (const auto& sub : slide->subviews())
            if (auto label = std::dynamic_pointer_cast<UILabel>(sub)) return label->text();
        return "(none)";
    };
    EXPECT_EQ(caption(320), "已有326位同学参加");
    EXPECT_EQ(caption(640), "(none)");
    EXPECT_EQ(caption(960), "即将开始，已有58人预约");
}

TEST_F(ActivityBannerTest, SlidesDotsAndTimerFollowTheRecords) {
    // An empty slides list means that no banner is expected. The interval in such a row is not
    // looked at, because the loop moves on before comparing it.
    struct Case {
        const char* name;
        std::function<json()> records;
        std::vector<std::pair<double, int>> slides;
        double interval;
    };
    const std::vector<Case> cases = {
        {"one record",
         [&] { return json::array({activity(1, media("activity-31.jpg"))}); },
         {{320, 0}},
         1},
        {"three, the middle without picture",
         [&] {
             return json::array({activity(1, media("activity-31.jpg")), activity(2, nullptr),
                                 activity(3, media("activity-34.jpg"))});
         },
         {{320, 0}, {640, 2}},
         3},
        {"none with a picture",
         [&] {
             return json::array({activity(1, nullptr), activity(2, nullptr)});
         },
         {},
         0},
        {"pictures that cannot be used",
         [&] {
             // Only the records at index 2 and 5 have usable pictures. Their slides close up to
             // 320 and 640, while the tags stay 2 and 5 and the interval still counts all six
             // records.
             return json::array(
                 {activity(1, media("broken.png")), activity(2, media("oversized.png")),
                  activity(3, media("activity-32.png")),
                  activity(4, "ftp://127.0.0.1/activity-31.jpg"), activity(5, media("missing.png")),
                  activity(6, media("activity-34.jpg"))});
         },
         {{320, 2}, {640, 5}},
         6},
        {"none cleared to show",
         [&] {
             // The picture is usable here, so "IS_APPLECHECK" alone keeps the record out, and it
             // does so when sent as a text too.
             json one = activity(1, media("activity-31.jpg"));
             one["IS_APPLECHECK"] = "0";
             return json::array({one});
         },
         {},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto host = hostWith(c.records());
        auto& banner = *host->banner;
        if (c.slides.empty()) {
            EXPECT_FALSE(banner.huodongbackView());
            EXPECT_FALSE(banner.timer());
            EXPECT_TRUE(harness.messages().empty());
            continue;
        }
        ASSERT_TRUE(banner.scrollView()) << harness.dump();
        EXPECT_EQ(slides(banner), c.slides);
        EXPECT_EQ(banner.pageControl()->numberOfPages(), static_cast<int>(c.slides.size()));
        EXPECT_EQ(banner.timer()->interval(), c.interval);
        double n = static_cast<double>(c.slides.size());
        // The 640 are the two end copies: two slides, for example, give 320 × 2 + 640 = 1280.
        EXPECT_EQ(banner.scrollView()->contentSize(), (CGSize{320 * n + 640, 50}));
        navigation()->popToRootViewControllerAnimated(false);
    }
}

TEST_F(ActivityBannerTest, AnswersWithoutAListShowNothing) {
    for (const std::string body :
         {"not json", "{}", R"({"response":{}})", R"({"response":{"RESULT":[]}})",
          R"({"response":{"RESULT":[{"activities":[]}]}})",
          R"({"response":{"RESULT":[{"activities":[{"ID":1}]}]}})",
          R"({"response":{"RESULT":[{"activities":[[]]}]}})"}) {
        SCOPED_TRACE(body);
        // The banner's own request fails, so the body under test is the first answer that could
        // build anything.
        standin.setFault("getActivity_chg", Fault{.answer = Fault::Answer::Http500});
        auto host = openHost();
        harness.advance(3);
        host->banner->requestFinished(answered(body));
        harness.runUntilIdle();
        EXPECT_FALSE(host->banner->huodongbackView());
        EXPECT_TRUE(harness.messages().empty());
        EXPECT_TRUE(harness.waitingIndicators().empty());
        navigation()->popToRootViewControllerAnimated(false);
    }
}

TEST_F(ActivityBannerTest, AFailedRequestSaysSoAndBuildsNothing) {
    standin.setFault("getActivity_chg", Fault{.answer = Fault::Answer::Http500});
    auto host = openHost();
    EXPECT_EQ(harness.messages(), std::vector<std::string>{"数据请求失败"});
    EXPECT_TRUE(harness.waitingIndicators().empty());
    EXPECT_FALSE(host->banner->huodongbackView());
}

TEST_F(ActivityBannerTest, TheBannerTurnsOnTheClockAndWrapsWithoutAnimation) {
    auto host = hostWith(
        json::array({activity(1, media("activity-31.jpg")), activity(2, media("activity-32.png")),
                     activity(3, media("activity-34.jpg"))}));
    auto& banner = *host->banner;
    ASSERT_TRUE(banner.scrollView());
    auto offset = [&] { return banner.scrollView()->contentOffset().x; };
    EXPECT_EQ(offset(), 320);
    // Three records turn the strip every 3 seconds, so nothing may move at 2.9. The steps of 3
    // seconds after that end at 5.9, 8.9 and so on, and each contains exactly one tick.
    harness.advance(2.9);
    EXPECT_EQ(offset(), 320);
    // After page 2 the third tick goes straight to offset 320 and page 0; the strip does not come
    // to rest on the end copy at 1280.
    const std::vector<std::pair<double, int>> ticks = {{640, 1}, {960, 2}, {320, 0}, {640, 1}};
    for (const auto& [x, page] : ticks) {
        harness.advance(3);
        EXPECT_EQ(offset(), x);
        EXPECT_EQ(banner.pageControl()->currentPage(), page);
    }
    // A swipe moves the strip, not the dots; the next tick goes on from the dots.
    ASSERT_TRUE(harness.dragTo(banner.scrollView(), 320, 0));
    harness.runUntilIdle();
    EXPECT_EQ(offset(), 320);
    EXPECT_EQ(banner.pageControl()->currentPage(), 1);
    // The dots still stand at page 1, so the tick goes to page 2 at 960. Counting from the swiped
    // position would have given 640.
    harness.advance(3);
    EXPECT_EQ(offset(), 960);
    // A tap on the dots turns the strip at once.
    banner.pageControl()->setCurrentPage(0);
    // Setting the page in code sends no event, so the one that a touch on the dots would cause is
    // sent by hand.
    banner.pageControl()->sendActionsForControlEvents(UIControlEvents::ValueChanged);
    EXPECT_EQ(offset(), 320);
}

TEST_F(ActivityBannerTest, OneSlideStaysInPlaceAtEveryTick) {
    auto host = hostWith(json::array({activity(1, media("activity-31.jpg"))}));
    auto& banner = *host->banner;
    ASSERT_TRUE(banner.scrollView());
    // One record means a tick each second, and with a single page the next one is page 0 again.
    for (int tick = 0; tick < 3; ++tick) {
        harness.advance(1);
        EXPECT_EQ(banner.scrollView()->contentOffset().x, 320);
        EXPECT_EQ(banner.pageControl()->currentPage(), 0);
    }
}

// Each slide acts on its own record, by "FLAG" first and "IS_START" after.
TEST_F(ActivityBannerTest, ATapActsByFlagThenStart) {
    struct Case {
        json flag, start;
        bool nickname;
        bool page;
        std::string message;
    };
    // A flag of 1 opens the nickname step even when the start value is 0. With flag 0 the start
    // value decides between the activity's page and the message. Numbers and texts are treated
    // alike.
    const std::vector<Case> cases = {
        {1, 0, true, false, ""},
        {"1", "1", true, false, ""},
        {0, 1, false, true, ""},
        {"0", "0", false, false, "活动3尚未开始"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag.dump() + "/" + c.start.dump());
        // The record without a picture makes slide and record numbers differ: the tapped slide is
        // the second in the strip but belongs to the third record. ID 3 and "活动3" show that the
        // record's own index is used.
        auto host =
            hostWith(json::array({activity(1, media("activity-31.jpg")), activity(2, nullptr),
                                  activity(3, media("activity-34.jpg"), c.flag, c.start)}));
        auto& banner = *host->banner;
        ASSERT_TRUE(banner.scrollView());
        // The strip is turned to the second slide first, since at its starting offset the slide at
        // 640 lies outside the visible part and could not be tapped.
        banner.pageControl()->setCurrentPage(1);
        banner.turnPage();
        ASSERT_TRUE(harness.tap(slideAt(banner, 640)));
        settle();
        EXPECT_EQ(host->nicknameOpened, c.nickname ? 1 : 0);
        auto page = std::dynamic_pointer_cast<HDViewController>(harness.topScreen());
        EXPECT_EQ(static_cast<bool>(page), c.page);
        if (page) {
            EXPECT_EQ(intForKey(page->HDdict(), "ID"), 3);
        }
        EXPECT_EQ(harness.messages(), c.message.empty() ? std::vector<std::string>{}
                                                        : std::vector<std::string>{c.message});
        // Lets the message of the last row pass, so that the next row starts with none showing.
        harness.advance(3);
        navigation()->popToRootViewControllerAnimated(false);
    }
}

TEST_F(ActivityBannerTest, TheTimerDoesNotKeepTheScreenAndStopsWithIt) {
    // These outlive the block below: the weak pointer shows whether the host is gone without
    // holding it, and the timer is kept so that its state can still be asked afterwards.
    std::weak_ptr<BannerHost> gone;
    std::shared_ptr<Timer> timer;
    {
        auto host = openHost();
        ASSERT_TRUE(host->banner->timer());
        timer = host->banner->timer();
        gone = host;
        // Four records give an interval of 4 seconds, so exactly one turn takes place and the
        // timer is known to have run before the screen goes.
        harness.advance(4);
        EXPECT_EQ(host->banner->pageControl()->currentPage(), 1);
        navigation()->popViewControllerAnimated(false);
    }
    settle();
    harness.advance(61);  // the waiting indicator's safety close holds the screen till then
    harness.runUntilIdle();
    EXPECT_TRUE(gone.expired());
    EXPECT_FALSE(timer->isValid());
}

TEST_F(ActivityBannerTest, OnlyTheFirstAnswerBuildsTheBanner) {
    auto host = openHost();
    auto strip = host->banner->huodongbackView();
    ASSERT_TRUE(strip);
    // A second answer with a single record. Had it been taken, the list would shrink from four
    // records to one and a new strip would appear.
    host->banner->requestFinished(answer(json::array({activity(1, media("activity-31.jpg"))})));
    harness.runUntilIdle();
    EXPECT_EQ(host->banner->huodongbackView(), strip);
    EXPECT_EQ(host->banner->ActivityArray().size(), 4u);
    int strips = 0;
    // The comparison adds 1 for each subview that is the strip, so the sum also shows that it was
    // not added to the host twice.
    for (const auto& view : host->view()->subviews()) strips += view == strip;
    EXPECT_EQ(strips, 1);
}

}  // namespace
