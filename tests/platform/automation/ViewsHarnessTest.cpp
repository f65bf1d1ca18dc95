/*
 * Tests the harness on views that scroll, reuse cells or float above the screen: table rows,
 * paging strips, popovers and videos. ViewsDemo turns each effect into something visible, writing
 * the chosen row or page into statusLab, so harness calls and scripts alike can check it by text.
 * The fixture owns a harness but leaves launching to each test, because ScriptRunner starts the
 * application by itself and needs the resource root set beforehand. Popovers and active players
 * are kept in static lists, so a launch has to clear what an earlier one left.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "platform/automation/AppHarness.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/kit/MoviePlayerController.h"
#include "platform/kit/PopoverController.h"
#include "platform/uikit/ApplicationDelegates.h"
#include "platform/uikit/Outlets.h"
#include "platform/uikit/Resources.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIApplicationDelegate.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UITableViewDataSource.h"
#include "platform/uikit/UITableViewDelegate.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

namespace {

const std::filesystem::path kFixtures =
    std::filesystem::path(QWJDS_SOURCE_DIR) / "tests/platform/uikit/fixtures/views";

// A screen with a paging strip, a table of 30 rows with a button in row 0, and a popover.
class ViewsDemo : public UIViewController,
                  public UITableViewDataSource::NumberOfRows,
                  public UITableViewDataSource::CellForRow,
                  public UITableViewDelegate::DidSelectRow,
                  public UIScrollViewDelegate::DidEndDecelerating {
  public:
    ViewsDemo() : UIViewController("ViewsDemo") {}
    std::shared_ptr<UILabel> statusLab;
    std::shared_ptr<UIScrollView> strip;
    std::shared_ptr<UITableView> myTableView;
    std::shared_ptr<UIButton> btnPop;
    std::shared_ptr<PopoverController> popover;
    int rowButtonTaps = 0;

    // The outlets must be connected by now, as all three uses are unchecked. Being the strip's
    // delegate is what turns the end of a scroll into a page text.
    void viewDidLoad() override {
        myTableView->setDataSource(self<NSObject>());
        myTableView->setDelegate(self<NSObject>());
        strip->setDelegate(self<NSObject>());
    }
    int numberOfRowsInSection(const std::shared_ptr<UITableView>&, int) override { return 30; }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(const std::shared_ptr<UITableView>& t,
                                                           const NSIndexPath& path) override {
        auto cell = t->dequeueReusableCellWithIdentifier("cell");
        // The button is built once per cell and stays with it through reuse. It has no entry in
        // the outlets table, so its outlet name is set by hand for findByOutlet, and tag 7 finds
        // it again in a reused cell.
        if (!cell) {
            cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "cell");
            auto button = std::make_shared<UIButton>(CGRectMake(0, 0, 320, 50));
            button->setOutletName("btnRow");
            button->addTarget(self<ViewsDemo>(), &ViewsDemo::actRow,
                              UIControlEvents::TouchUpInside);
            cell->contentView()->addSubview(button);
            button->setTag(7);
        }
        // Row 0's cell is covered by a button leaving only its right end free.
        auto button = cell->contentView()->viewWithTag(7);
        // Set both ways on each call: a cell that served row 0 may come back for another row with
        // its button still showing, and the reverse.
        button->setHidden(path.row() != 0);
        // In the 320 wide table this leaves x 250 to 320 for taps meant for the row itself.
        button->setFrame(CGRectMake(0, 0, 250, 50));
        cell->textLabel()->setText("第" + std::to_string(path.row()) + "行");
        return cell;
    }
    void didSelectRowAtIndexPath(const std::shared_ptr<UITableView>&,
                                 const NSIndexPath& path) override {
        statusLab->setText("选中" + std::to_string(path.row()));
    }
    void scrollViewDidEndDecelerating(const std::shared_ptr<UIScrollView>& v) override {
        // Pages are 320 wide and count from 0: an offset of 640 gives 640 / 320 = 2. The cast
        // drops any fraction.
        statusLab->setText("第" + std::to_string(static_cast<int>(v->contentOffset().x / 320)) +
                           "页");
    }
    void actRow(const id&) { ++rowButtonTaps; }
    void actPop(const id&) {
        auto content = std::make_shared<UIView>(CGRectMake(0, 0, 100, 60));
        // Kept in a member so that the popover's life does not end with this action.
        popover = std::make_shared<PopoverController>(content);
        popover->presentPopoverFromRect(btnPop->bounds(), btnPop, 0xFu, false);
    }
    const Outlets& outlets() override {
        static const Outlets table = {
            outlet("statusLab", &ViewsDemo::statusLab),     outlet("strip", &ViewsDemo::strip),
            outlet("myTableView", &ViewsDemo::myTableView), outlet("btnPop", &ViewsDemo::btnPop),
            action("actPop:", &ViewsDemo::actPop),
        };
        return table;
    }
};

class ViewsDemoDelegate : public UIResponder, public UIApplicationDelegate {
  public:
    std::shared_ptr<UIWindow> window;
    bool didFinishLaunchingWithOptions(const std::shared_ptr<UIApplication>&,
                                       const json&) override {
        window = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
        window->setRootViewController(
            std::make_shared<UINavigationController>(std::make_shared<ViewsDemo>()));
        window->makeKeyAndVisible();
        return true;
    }
};

class ViewsHarnessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ApplicationDelegates::add<ViewsDemoDelegate>("ViewsDemoDelegate");
        options.delegateClassName = "ViewsDemoDelegate";
        options.resources = kFixtures;
    }
    void TearDown() override { Resources::setRoot({}); }
    // Looks up the top screen anew on each call, so after another launch it gives the new
    // instance; null if some other screen is on top.
    std::shared_ptr<ViewsDemo> demo() {
        return std::dynamic_pointer_cast<ViewsDemo>(harness.topScreen());
    }
    HarnessOptions options;
    AppHarness harness;
};

TEST_F(ViewsHarnessTest, RowsAreTappedBesideTheirControlsAndOnlyWhenShown) {
    ASSERT_TRUE(harness.launch(options));
    auto table = harness.findByOutlet("myTableView");
    // The tap has to land beside the button that covers most of row 0: the row is selected and the
    // button's counter stays at 0.
    EXPECT_TRUE(harness.tapRow(table, 0));
    EXPECT_TRUE(harness.showsText("选中0"));
    EXPECT_EQ(demo()->rowButtonTaps, 0);
    EXPECT_TRUE(harness.tap(harness.findByOutlet("btnRow")));  // the row's own button
    EXPECT_EQ(demo()->rowButtonTaps, 1);
    auto label = harness.findByText("第2行");
    EXPECT_FALSE(harness.tap(label));  // a label takes no touches, its row does
    ASSERT_TRUE(label && label->superview());
    // From the label, the first superview is the cell's content view and the second is the cell,
    // which does accept the tap.
    EXPECT_TRUE(harness.tap(label->superview()->superview()->self<UIView>()));
    EXPECT_TRUE(harness.showsText("选中2"));

    // 30 rows in a content height of 1500 are 50 each, so row 20 starts at y 1000, far below the
    // 220 the table shows.
    auto offScreen = harness.tapRow(table, 20);
    EXPECT_FALSE(offScreen);
    EXPECT_NE(offScreen.message.find("not on screen"), std::string::npos);
    // At offset 800 the table shows y 800 to 1020. Just the top 20 of row 20 are in view, and that
    // is enough for a tap.
    EXPECT_TRUE(harness.drag(table, 0, -800));
    EXPECT_NE(harness.dump().find("UITableView outlet=myTableView frame=(0,140,320,220) "
                                  "content=320x1500 offset=0,800"),
              std::string::npos)
        << harness.dump();
    EXPECT_TRUE(harness.tapRow(table, 20));
    EXPECT_TRUE(harness.showsText("选中20"));
    EXPECT_FALSE(harness.tapRow(harness.findByOutlet("strip"), 0));  // not a table
}

TEST_F(ViewsHarnessTest, ADragIsHeldMovedAndLetGoInSteps) {
    ASSERT_TRUE(harness.launch(options));
    auto table = std::dynamic_pointer_cast<UITableView>(harness.findByOutlet("myTableView"));
    ASSERT_TRUE(table);
    EXPECT_FALSE(harness.moveDrag(0, -10)) << "nothing is held";
    EXPECT_FALSE(harness.endDrag());
    // Beginning a drag with a distance already moves the content, here to offset 100, and holds it
    // there until endDrag.
    ASSERT_TRUE(harness.beginDrag(table, 0, -100));
    EXPECT_EQ(table->contentOffset().y, 100);
    EXPECT_FALSE(harness.beginDrag(table, 0, -10)) << "already held";
    // Distances count from where the drag began, not from the last move: the offset becomes 300,
    // not 100 + 300 = 400.
    ASSERT_TRUE(harness.moveDrag(0, -300));
    EXPECT_EQ(table->contentOffset().y, 300);
    EXPECT_TRUE(table->isDragging());
    ASSERT_TRUE(harness.endDrag());
    EXPECT_FALSE(table->isDragging());
    // Letting go leaves the table where it was dragged.
    EXPECT_EQ(table->contentOffset().y, 300);

    std::ostringstream out;
    Resources::setRoot(kFixtures);
    // The same steps from a script: the drag ends at offset 900, showing y 900 to 1120, so row 20
    // at 1000 to 1050 is in full view.
    EXPECT_EQ(ScriptRunner::runText("drag-begin myTableView 0 -50\n"
                                    "drag-move 0 -900\n"
                                    "drag-end\n"
                                    "tap-row myTableView 20\n"
                                    "expect text \"选中20\"\n",
                                    "ViewsDemoDelegate", {}, out),
              0)
        << out.str();
    // Ending a drag that was not begun fails in a script as it does through the harness.
    EXPECT_NE(ScriptRunner::runText("drag-end\n", "ViewsDemoDelegate", {}, out), 0);
}

TEST_F(ViewsHarnessTest, ScriptsDragToPagesAndDismissPopoversAndVideos) {
    std::ostringstream out;
    Resources::setRoot(kFixtures);
    // Dragging to 400 ends on page 1, since 400 / 320 is 1 and a fraction, and dragging by another
    // 320 leads to page 2. The unquoted title in the tap step is matched as text, and the popover
    // it opens is there for the last step to dismiss.
    int result = ScriptRunner::runText(
        "drag-to strip 400 0\n"
        "expect text \"第1页\"\n"
        "drag strip -320 0\n"
        "expect text \"第2页\"\n"
        "tap-row myTableView 3\n"
        "expect text \"选中3\"\n"
        "tap 弹出\n"
        "tap-outside-popover\n",
        "ViewsDemoDelegate", {}, out);
    EXPECT_EQ(result, 0) << out.str();

    ASSERT_TRUE(harness.launch(options));
    // With no popover up there is nothing to dismiss, and the call must say so instead of tapping
    // the screen.
    EXPECT_FALSE(harness.tapOutsidePopover());
    EXPECT_TRUE(harness.tapText("弹出"));
    ASSERT_EQ(PopoverController::visiblePopovers().size(), 1u);
    EXPECT_TRUE(harness.tapOutsidePopover());
    EXPECT_TRUE(PopoverController::visiblePopovers().empty());

    EXPECT_FALSE(harness.finishVideo());
    // The player is attached to no view: play() alone puts it in the active list, where
    // finishVideo finds it.
    auto player = std::make_shared<MoviePlayerController>("http://127.0.0.1:1/a.mp4");
    player->play();
    EXPECT_EQ(MoviePlayerController::activePlayers().size(), 1u);
    EXPECT_TRUE(harness.finishVideo());
    EXPECT_TRUE(MoviePlayerController::activePlayers().empty());

    // A fresh launch takes away what the last one left up.
    EXPECT_TRUE(harness.tapText("弹出"));
    // The same harness is launched again with the popover still open.
    ASSERT_TRUE(harness.launch(options));
    EXPECT_TRUE(PopoverController::visiblePopovers().empty());
}

}  // namespace
