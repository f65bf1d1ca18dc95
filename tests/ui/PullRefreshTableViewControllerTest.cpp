/*
 * Checks a pull-to-refresh list from the layout of its header to the end of a refresh. A small
 * subclass sets up the table and counts refreshes, and a fixed clock and time zone make the date
 * label predictable. Most cases simulate a finger dragging the table, let the loop settle and then
 * read the tip, arrow, spinner, insets and animation log. Moving the virtual time on ends a
 * refresh, whereas the date shown comes from the separately fixed wall clock, so a test that wants
 * a new date has to set that clock too.
 */
#include "ui/PullRefreshTableViewController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <numbers>
#include <optional>
#include <string>

#include "app/ClientSetup.h"
#include "platform/foundation/WallClock.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableView.h"
#include "tests/support/VirtualTime.h"

namespace {

// A list that does what a subclass must: its table, delegate of it, then the header.
class Puller : public PullRefreshTableViewController {
  public:
    using PullRefreshTableViewController::PullRefreshTableViewController;

    // The colour has to be set before the header is added, since the header's labels, arrow and
    // spinner are checked against it right after this call. Without a colour the controller's own
    // default applies.
    void attach(const std::shared_ptr<UIColor>& color = nullptr) {
        table = std::make_shared<UITableView>(CGRect{0, 0, bounds().size.width, 300});
        addSubview(table);
        table->setDelegate(self<NSObject>());
        tableView = table;
        if (color) setTextColor(color);
        addPullToRefreshHeader();
    }
    // Counts the call and then passes it on, because the base version is what ends the loading
    // state two seconds later.
    void refresh() override {
        ++refreshes;
        PullRefreshTableViewController::refresh();
    }

    std::shared_ptr<UITableView> table;
    int refreshes = 0;
};

// Pins the time zone and the wall clock for each test and puts both back afterwards. The zone is
// process-wide, so leaving it changed would affect tests that run later.
class PullRefreshTest : public VirtualTime {
  protected:
    void SetUp() override {
        VirtualTime::SetUp();
        ClientSetup::applySettings();
        const char* tz = std::getenv("TZ");
        // The value is copied into a string because the pointer from getenv() may no longer be
        // valid after setenv().
        if (tz) savedZone = tz;
        setenv("TZ", "UTC", 1);
        // Makes the C library read TZ again; the same is needed after the old value is restored.
        tzset();
        WallClock::setFixed(1400000000.0);  // 13 May 2014, 16:53:20 UTC
    }
    void TearDown() override {
        WallClock::useSystemClock();
        // An empty optional means that TZ was not set at all, which differs from being set to an
        // empty string, so the variable is removed in that case.
        if (savedZone)
            setenv("TZ", savedZone->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        VirtualTime::TearDown();
    }

    std::shared_ptr<Puller> make(double width = 320) {
        auto list = std::make_shared<Puller>(CGRect{0, 0, width, 300});
        list->attach();
        return list;
    }
    // A finger pulls the content down by the distance, and lifts.
    static void pull(Puller& list, double distance) {
        // ASSERT_TRUE returns from this helper only, not from the calling test. If the drag is
        // refused, the move and the lift are skipped and the caller carries on with the failure
        // recorded.
        ASSERT_TRUE(list.table->beginDrag({0, distance}));
        list.table->moveDrag({0, distance});
        list.table->endDrag();
    }
    static std::string tip(const Puller& list) { return list.refreshTipsLabel()->text(); }
    // Brings the angle into the range from -pi to pi, so a full turn counts as 0. A half turn may
    // come out as either pi or -pi, which is why it is compared by its absolute value.
    static double arrowTurn(const Puller& list) {
        double angle = list.refreshArrow()->transform().rotationAngle();
        return std::remainder(angle, 2 * std::numbers::pi);
    }

    std::optional<std::string> savedZone;
};

TEST_F(PullRefreshTest, TheHeaderLiesAboveTheFirstRowCentredOnTheView) {
    struct Case {
        double width, x;
    };
    // The header stays 320 wide and x is half of what is left: (375 - 320) / 2 = 27.5 is expected
    // as 27, and (300 - 320) / 2 = -10 lets it stick out on both sides.
    for (const Case& c : {Case{320, 0}, Case{375, 27}, Case{300, -10}}) {
        SCOPED_TRACE(c.width);
        auto list = make(c.width);
        auto header = list->refreshHeaderView();
        ASSERT_TRUE(header);
        // With y = -52 and a height of 52 the header ends exactly at 0, where the rows begin, so
        // it is out of sight until the table is pulled.
        EXPECT_EQ(header->frame(), (CGRect{c.x, -52, 320, 52}));
        EXPECT_EQ(header->superview(), list->table.get());
        EXPECT_EQ(list->table->subviews().back().get(), header.get()) << "in front";
    }
    auto list = make();
    EXPECT_EQ(tip(*list), "下拉可以刷新");
    EXPECT_EQ(list->refreshDateLabel()->text(), "最后更新: 5月13日 16:53");
    EXPECT_EQ(list->refreshArrow()->frame(), (CGRect{26, 4, 27, 44}));
    EXPECT_EQ(list->refreshSpinner()->frame(), (CGRect{65, 11, 20, 20}));
    EXPECT_TRUE(list->refreshSpinner()->isHidden());
    EXPECT_EQ(list->textRelease(), "松开即可刷新");
    EXPECT_EQ(list->textLoading(), "正在读取⋯⋯");
}

TEST_F(PullRefreshTest, TheArrowAndTheSpinnerMatchTheTextColour) {
    struct Case {
        const char* name;
        std::shared_ptr<UIColor> color;
        const char* arrow;
        UIActivityIndicatorViewStyle spinner;
    };
    // Being light is not enough for the white pair: plain white still gets the grey arrow and
    // spinner, while lightTextColor() gets the white ones.
    const Case cases[] = {
        {"none", nullptr, "arrowGray.png", UIActivityIndicatorViewStyle::Gray},
        {"grey", UIColor::colorWithRed(0.4, 0.4, 0.4, 1), "arrowGray.png",
         UIActivityIndicatorViewStyle::Gray},
        {"white", UIColor::whiteColor(), "arrowGray.png", UIActivityIndicatorViewStyle::Gray},
        {"light text", UIColor::lightTextColor(), "arrowWhite.png",
         UIActivityIndicatorViewStyle::White},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built by hand because make() attaches the header at once, with no chance to pass a
        // colour.
        auto list = std::make_shared<Puller>(CGRect{0, 0, 320, 300});
        list->attach(c.color);
        ASSERT_TRUE(list->refreshArrow()->image());
        EXPECT_EQ(list->refreshArrow()->image()->name(), c.arrow);
        EXPECT_EQ(list->refreshSpinner()->activityIndicatorViewStyle(), c.spinner);
        auto expected = c.color ? c.color : UIColor::darkGrayColor();
        EXPECT_EQ(*list->refreshTipsLabel()->textColor(), *expected);
        EXPECT_EQ(*list->refreshDateLabel()->textColor(), *expected);
    }
}

TEST_F(PullRefreshTest, LettingGoFiftyTwoPointsDownOrMoreRefreshes) {
    struct Case {
        double distance;
        bool refreshes;
    };
    // The limit equals the header's height and is inclusive: 52 refreshes, 51 does not. The pull
    // of 80 shows that a longer one comes to rest at the same place.
    for (const Case& c : {Case{52, true}, Case{51, false}, Case{80, true}}) {
        SCOPED_TRACE(c.distance);
        auto list = make();
        pull(*list, c.distance);
        // Settles the work that is due without reaching the end of the refresh two seconds later,
        // so loading() can still be seen as true.
        loop().runUntilIdle();
        EXPECT_EQ(list->refreshes, c.refreshes ? 1 : 0);
        EXPECT_EQ(list->loading(), c.refreshes);
        // The top inset of 52 is what keeps the header in view while loading; without it the table
        // would rest at 0 and hide it.
        EXPECT_EQ(list->table->contentInset().top, c.refreshes ? 52 : 0);
        EXPECT_EQ(list->table->contentOffset().y, c.refreshes ? -52 : 0) << "where it rests";
        EXPECT_EQ(tip(*list), c.refreshes ? "正在读取⋯⋯" : "下拉可以刷新");
        EXPECT_EQ(list->refreshArrow()->isHidden(), c.refreshes);
        EXPECT_EQ(list->refreshSpinner()->isAnimating(), c.refreshes);
    }
}

TEST_F(PullRefreshTest, TheTipAndTheArrowFlipBackWhenThePullComesBack) {
    auto list = make();
    // Drops earlier entries so that the size checked below counts this drag alone.
    UIView::clearAnimationLog();
    ASSERT_TRUE(list->table->beginDrag({0, 60}));
    list->table->moveDrag({0, 60});
    EXPECT_EQ(tip(*list), "松开即可刷新");
    EXPECT_NEAR(std::abs(arrowTurn(*list)), std::numbers::pi, 1e-9);
    // 40 is below the limit of 52, so the tip and the arrow must return while the finger is still
    // down.
    list->table->moveDrag({0, 40});
    EXPECT_EQ(tip(*list), "下拉可以刷新");
    EXPECT_NEAR(arrowTurn(*list), 0, 1e-9);
    list->table->endDrag();
    loop().runUntilIdle();
    EXPECT_EQ(list->refreshes, 0);
    // One animation for the turn at 60 and one for the turn back at 40; lifting the finger below
    // the limit adds none.
    ASSERT_EQ(UIView::animationLog().size(), 2u);
    EXPECT_EQ(UIView::animationLog()[0].duration, 0.2) << "the platform's default";
}

TEST_F(PullRefreshTest, WhileLoadingTheInsetFollowsTheContentAndPullsAreIgnored) {
    auto list = make();
    pull(*list, 60);
    loop().runUntilIdle();
    ASSERT_TRUE(list->loading());
    // The inset tracks how much of the header shows: scrolled up to 10 nothing shows and it is 0,
    // at -30 it is 30. At -70, past the header's 52, it keeps the 30 from the step before, so the
    // order of these calls matters.
    list->table->setContentOffset({0, 10});
    EXPECT_EQ(list->table->contentInset(), UIEdgeInsets{});
    list->table->setContentOffset({0, -30});
    EXPECT_EQ(list->table->contentInset(), (UIEdgeInsets{30, 0, 0, 0}));
    list->table->setContentOffset({0, -70});
    EXPECT_EQ(list->table->contentInset(), (UIEdgeInsets{30, 0, 0, 0})) << "beyond: unchanged";

    pull(*list, 90);
    loop().runUntilIdle();
    EXPECT_EQ(list->refreshes, 1) << "no second refresh";
    EXPECT_EQ(tip(*list), "正在读取⋯⋯");
}

TEST_F(PullRefreshTest, TheBaseRefreshEndsTwoSecondsLaterWithAFreshDate) {
    auto list = make();
    UIView::clearAnimationLog();
    pull(*list, 60);
    loop().runUntilIdle();
    ASSERT_FALSE(UIView::animationLog().empty());
    EXPECT_EQ(UIView::animationLog().back().duration, 0.3);
    // The clock moves on by an hour while the list is loading. The label later reads 17:53, which
    // shows that the date is taken when the refresh ends and not when it starts.
    WallClock::setFixed(1400000000.0 + 3600);
    advance(1.9);
    EXPECT_TRUE(list->loading());
    // 1.9 + 0.1 reaches the two seconds. The loading flag, inset and arrow change at once, but the
    // tip waits for the closing animation of 0.3 seconds.
    advance(0.1);
    EXPECT_FALSE(list->loading());
    EXPECT_EQ(list->table->contentInset(), UIEdgeInsets{});
    EXPECT_NEAR(arrowTurn(*list), 0, 1e-9);
    EXPECT_EQ(tip(*list), "正在读取⋯⋯") << "until the closing animation ends";
    advance(0.3);
    EXPECT_EQ(tip(*list), "下拉可以刷新");
    EXPECT_FALSE(list->refreshArrow()->isHidden());
    EXPECT_FALSE(list->refreshSpinner()->isAnimating());
    EXPECT_TRUE(list->refreshSpinner()->isHidden());
    EXPECT_EQ(list->refreshDateLabel()->text(), "最后更新: 5月13日 17:53");

    pull(*list, 52);  // and it can be pulled again
    loop().runUntilIdle();
    EXPECT_EQ(list->refreshes, 2);
}

}  // namespace
