#include <gtest/gtest.h>

#include "challenge/HDViewController.h"
#include "platform/kit/UsageStatistics.h"
#include "platform/uikit/InterfaceOwners.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIWebView.h"
#include "platform/uikit/UIWebViewDelegate.h"
#include "standin/StandinState.h"
#include "tests/challenge/SectionScreenFixture.h"

namespace {

// Hears how a web view's load ended.
class LoadOutcome : public NSObject,
                    public UIWebViewDelegate::DidFinishLoad,
                    public UIWebViewDelegate::DidFailLoad {
  public:
    void webViewDidFinishLoad(const std::shared_ptr<UIWebView>&) override { ++finished; }
    void didFailLoadWithError(const std::shared_ptr<UIWebView>&, const NSError& error) override {
        failures.push_back(error);
    }
    // A count and not a flag, so a load reported as finished twice would be noticed.
    int finished = 0;
    std::vector<NSError> failures;
};

class ActivityPageTest : public SectionScreenFixture {
  protected:
    json record(const json& id = 31) {
        return {
            {"ID", id},
            {"ANAME", "春季诗词挑战周"},
            {"LINKURL", "http://127.0.0.1:" + std::to_string(standin.port()) + "/activity/page"},
            {"FLAG", 0},
            {"IS_START", 1}};
    }
    // Pushed over a screen as the banner's tap pushes it; the outcome hears the first load.
    std::shared_ptr<HDViewController> openPage(const json& activity,
                                               std::shared_ptr<LoadOutcome> outcome = nullptr) {
        // Gives the back button a plain screen to return to, above the root.
        navigation()->pushViewController(std::make_shared<UIViewController>(), false);
        // Made by name through InterfaceOwners, so that the page gets the outlets of its interface
        // file.
        auto page =
            std::dynamic_pointer_cast<HDViewController>(InterfaceOwners::make("HDViewController"));
        EXPECT_TRUE(page);
        if (!page) return nullptr;
        // Set before the push, so the page already knows its address when it appears.
        page->setHDdict(activity);
        navigation()->pushViewController(page, true);
        // Set between the push and settle(): the web view is there by then, and the outcome is in
        // place before the load ends.
        if (outcome) page->WebView->setDelegate(outcome);
        settle();
        return page;
    }
    // With no visit the map is empty, and reading a key then gives an empty text, so the caller's
    // comparison fails instead of the test crashing.
    std::map<std::string, std::string> lastVisit() {
        auto visits = standin.state().pupils().activityVisits();
        return visits.empty() ? std::map<std::string, std::string>{} : visits.back();
    }
};

// Whatever the pupil's id and password hold, the page receives exactly those values.
TEST_F(ActivityPageTest, EveryValueOfTheAddressArrivesAsItWasSent) {
    struct Case {
        std::string userId, password;
        json id;
        std::string aid;
    };
    // The values hold the very characters that divide an address. Left unescaped, "a&u=x#frag"
    // would end the password at "a" and bring in a second u. The "%20" in the Chinese password
    // must arrive as those three characters, not as a space.
    const std::vector<Case> cases = {
        {kUserId, "xm2014ab", 31, "31"},        {kUserId, "a&u=x#frag", "32", "32"},
        {"4301 0214", "pass word+1", 34, "34"}, {kUserId, "密码%20一二", "33", "33"},
        {"?token=&", "=&?#%", 31, "31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        app()->setQw_userid(c.userId);
        app()->setQw_usermm(c.password);
        auto page = openPage(record(c.id));
        ASSERT_TRUE(page);
        auto visit = lastVisit();
        EXPECT_EQ(visit["token"], c.userId);
        EXPECT_EQ(visit["u"], c.userId);
        EXPECT_EQ(visit["p"], c.password);
        EXPECT_EQ(visit["aid"], c.aid);
        // Exactly token, u, p and aid: a value that broke apart at an ampersand could add another
        // key.
        EXPECT_EQ(visit.size(), 4u);
        navigation()->popToRootViewControllerAnimated(false);
    }
}

TEST_F(ActivityPageTest, ThePageIsFetchedAndShownWithoutShowingThePassword) {
    app()->setQw_usermm("s3cret&pw");
    auto outcome = std::make_shared<LoadOutcome>();
    auto page = openPage(record(), outcome);
    ASSERT_TRUE(page);
    EXPECT_EQ(outcome->finished, 1);
    EXPECT_NE(page->WebView->shownText().find("春季诗词挑战周"), std::string::npos);
    EXPECT_GT(page->WebView->contentHeight(), 0);
    EXPECT_EQ(page->WebView->superview(), page->view().get());
    EXPECT_FALSE(page->WebView->scrollView()->bounces());
    const std::string dump = harness.dump();
    EXPECT_NE(dump.find("此活动与苹果无关"), std::string::npos);
    // The searched part stops before the ampersand and needs no escaping, so it would be found
    // whether the password were shown plain or percent-encoded. The server's log is searched in
    // the same way.
    EXPECT_EQ(dump.find("s3cret"), std::string::npos);
    for (const auto& entry : standin.log().entries())
        EXPECT_EQ(entry.dump().find("s3cret"), std::string::npos);
}

TEST_F(ActivityPageTest, AnAddressThatCannotLoadReportsItsFailureAndKeepsTheBand) {
    // Two schemes other than http and one local path. Each must report one failure and no finish,
    // leave the web view empty and keep the notice band visible.
    for (const std::string& link :
         std::vector<std::string>{"ftp://127.0.0.1/activity/page", "javascript:alert(1)",
                                  "http://127.0.0.1:" + std::to_string(standin.port()) + "/none"}) {
        SCOPED_TRACE(link);
        auto activity = record();
        activity["LINKURL"] = link;
        auto outcome = std::make_shared<LoadOutcome>();
        auto page = openPage(activity, outcome);
        ASSERT_TRUE(page);
        EXPECT_EQ(outcome->finished, 0);
        EXPECT_EQ(outcome->failures.size(), 1u);
        EXPECT_TRUE(page->WebView->html().empty());
        EXPECT_FALSE(page->backView->isHidden());
        navigation()->popToRootViewControllerAnimated(false);
    }
}

TEST_F(ActivityPageTest, TheWebViewFillsTheViewBelowTheBarAndGrowsOnATallScreen) {
    struct Case {
        bool tall;
        double extra;
    };
    for (const Case& c : {Case{false, 0}, Case{true, 88}}) {
        SCOPED_TRACE(c.tall);
        // The main screen is shared, so a tall setting left by an earlier case would change this
        // one.
        UIScreen::mainScreen()->reset();
        if (c.tall) UIScreen::mainScreen()->setTallPhone(true);
        auto page = openPage(record());
        ASSERT_TRUE(page);
        // Sized from the view as its interface file made it, before the stack fits it.
        CGSize size{320, 480};
        double top = page->TopView->frame().size.height;
        EXPECT_EQ(top, 44);
        // The height is 480 - 44 = 436 on the ordinary screen and 436 + 88 = 524 on the tall one.
        EXPECT_EQ(page->WebView->frame(),
                  CGRectMake(0, top, size.width, size.height - top + c.extra));
        EXPECT_EQ(page->backView->frame(), CGRectMake(0, 0, size.width, 20));
        EXPECT_EQ(page->backView->superview(), page->WebView.get());
        EXPECT_EQ(page->tintlabel->frame(), CGRectMake(0, 0, size.width, 20));
        EXPECT_EQ(page->tintlabel->superview(), page->backView.get());
        navigation()->popToRootViewControllerAnimated(false);
    }
}

TEST_F(ActivityPageTest, TheNoticeBandHidesOnlyPastFiftyPoints) {
    struct Case {
        double offset;
        bool hidden;
    };
    auto page = openPage(record());
    ASSERT_TRUE(page);
    auto scroll = page->WebView->scrollView();
    // Makes the content taller than the view, so that the offsets below are places it can really
    // scroll to.
    scroll->setContentSize({320, 2000});
    // Hidden and shown alternate, so every step has to change the band and a stale state cannot
    // pass. The limit is strict: 50 still shows it, 50.5 hides it.
    for (const Case& c :
         {Case{51, true}, Case{50, false}, Case{300, true}, Case{0, false}, Case{50.5, true}}) {
        SCOPED_TRACE(c.offset);
        scroll->setContentOffset({0, c.offset});
        EXPECT_EQ(page->backView->isHidden(), c.hidden);
        EXPECT_EQ(page->tintlabel->isHidden(), c.hidden);
    }
}

TEST_F(ActivityPageTest, BackPopsThePageWhichReportsNoPageName) {
    // The event list is shared and may hold earlier entries, so only those added from here on are
    // checked.
    const size_t earlier = UsageStatistics::shared().events().size();
    auto page = openPage(record());
    ASSERT_TRUE(page);
    ASSERT_TRUE(harness.tapOutlet("backbtn"));
    settle();
    EXPECT_NE(harness.topScreen(), page);
    // The root and the plain screen from openPage remain, so exactly one screen was popped.
    EXPECT_EQ(navigation()->viewControllers().size(), 2u);
    // The sign-in screen at the root ends its own page when it is covered.
    for (size_t i = earlier; i < UsageStatistics::shared().events().size(); ++i) {
        const std::string& name = UsageStatistics::shared().events()[i].page;
        EXPECT_TRUE(name.empty() || name == "登录界面") << name;
    }
}

}  // namespace
