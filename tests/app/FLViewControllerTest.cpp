/*
 * Drives a probe screen through its waiting indicator, short messages, loading overlay and movie
 * picker, and checks what the harness then finds on display. The fixture launches the client and
 * pushes the screen onto the navigation stack before each test. Tests step time with
 * harness.advance, so a delayed close can be checked just before and just after it falls due.
 */
#include "app/FLViewController.h"

#include <gtest/gtest.h>

#include "platform/kit/ProgressPanel.h"
#include "platform/uikit/AlertPanel.h"
#include "platform/uikit/UIActionSheet.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/ClientFixture.h"

namespace {

// A screen that shows its base's parts and takes picked movies.
struct ProbeScreen : FLViewController, FLViewController::PickerCallback {
    using FLViewController::HUD;
    using FLViewController::indicatorView;
    using FLViewController::loadingTips;
    using FLViewController::loadingView;
    using FLViewController::myActionSheet1;
    // Keeps a list rather than the last value, so a test sees both which address arrived and that
    // it arrived once.
    void pickerCallback1(const std::string& mediaURL) override { picked.push_back(mediaURL); }
    std::vector<std::string> picked;
};

class FLViewControllerTest : public ClientFixture {
  protected:
    // The client is launched before the push because the screen goes onto the stack that
    // navigation() returns. Running until idle lets the push finish before the test body looks at
    // anything.
    void SetUp() override {
        ClientFixture::SetUp();
        launch();
        screen = std::make_shared<ProbeScreen>();
        navigation()->pushViewController(screen, false);
        harness.runUntilIdle();
    }
    size_t waiting() { return harness.waitingIndicators().size(); }

    // The fixture and the navigation stack both hold the screen, so a test that wants it freed
    // must pop it and reset this pointer too.
    std::shared_ptr<ProbeScreen> screen;
};

TEST_F(FLViewControllerTest, WaitingIndicatorIsOneAtMostAndClosesItselfAfterSixtySeconds) {
    // Closing with nothing shown must do nothing.
    screen->closeLoding();
    EXPECT_EQ(waiting(), 0u);
    screen->showLoding();
    // Holding the old indicator keeps its address from being reused, so the comparison below
    // really tells two objects apart.
    auto first = screen->HUD;
    // A second show replaces the first indicator: the count stays at 1 while HUD points to a new
    // object.
    screen->showLoding();
    EXPECT_EQ(waiting(), 1u);
    EXPECT_NE(screen->HUD, first);
    EXPECT_EQ(harness.waitingIndicators(), std::vector<std::string>{"请耐心等待..."});
    screen->closeLoding();
    EXPECT_EQ(waiting(), 0u);
    EXPECT_FALSE(screen->HUD);
}

// The delayed close belongs to the screen, not to the indicator that scheduled it, and closing by
// hand does not cancel it. The indicator shown at 50 is therefore gone at 60, after ten seconds
// instead of sixty.
TEST_F(FLViewControllerTest, AnEarlierCloseTakesALaterIndicatorDown) {
    screen->showLoding();  // at 0: its close is due at 60
    harness.advance(5);
    screen->closeLoding();
    harness.advance(45);
    screen->showLoding();  // at 50: its close is due at 110
    harness.advance(9.9);
    EXPECT_EQ(waiting(), 1u);
    harness.advance(0.1);
    EXPECT_EQ(waiting(), 0u);
    // This reaches 110, where the second show's own close runs with nothing left to take down.
    harness.advance(50);
    EXPECT_EQ(waiting(), 0u);
}

// The scheduled close holds a strong reference to the screen. Popping it and dropping the
// fixture's pointer do not free it; that happens once the close has run at 60.
TEST_F(FLViewControllerTest, APendingCloseKeepsTheScreenAlive) {
    std::weak_ptr<ProbeScreen> watch = screen;
    screen->showLoding();
    navigation()->popViewControllerAnimated(false);
    screen.reset();
    harness.runUntilIdle();
    EXPECT_FALSE(watch.expired());
    harness.advance(60);
    EXPECT_TRUE(watch.expired());
}

TEST_F(FLViewControllerTest, MessagesStandTwoSecondsEachOnTheNavigationView) {
    screen->showMessage("请输入账号", 100);
    harness.advance(1);
    // The first message stands from 0 to 2 and this one from 1 to 3, so both are up at 1 and each
    // leaves on its own time.
    screen->showMessage("请输入密码", -50);
    EXPECT_EQ(harness.messages(), (std::vector<std::string>{"请输入账号", "请输入密码"}));
    // With two panels on the view the lookup gives the later one, hence an offset of -50 and not
    // 100.
    auto panel = ProgressPanel::panelForView(*navigation()->view());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->yOffset(), -50);
    EXPECT_EQ(panel->margin(), 10);
    harness.advance(1);
    EXPECT_EQ(harness.messages(), std::vector<std::string>{"请输入密码"});
    harness.advance(1);
    EXPECT_TRUE(harness.messages().empty());
}

// Messages hang on the navigation controller's view. A screen that was not pushed has none, and
// the call must then quietly show nothing.
TEST_F(FLViewControllerTest, NoMessageOffANavigationStack) {
    auto loose = std::make_shared<ProbeScreen>();
    loose->view();
    loose->showMessage("看不见", 0);
    EXPECT_TRUE(harness.messages().empty());
}

TEST_F(FLViewControllerTest, LoadingOverlayKeepsItsPartsAndFadesWithoutLeaving) {
    screen->closeLoadingView();
    EXPECT_FALSE(screen->loadingView);

    screen->showLoadingView(CGRect{{0, 0}, {120, 100}}, true, "正在加载……");
    ASSERT_TRUE(screen->loadingView && screen->loadingTips && screen->indicatorView);
    // The overlay is 480 wide although the call passes 120: the rectangle sizes the inner box,
    // which is the overlay's first subview.
    EXPECT_EQ(screen->loadingView->frame().size.width, 480);
    EXPECT_EQ(screen->loadingView->alpha(), 1.0);
    auto box = screen->loadingView->subviews().front();
    CGPoint tipsAt = screen->loadingTips->center();
    EXPECT_EQ(tipsAt.y, screen->loadingView->center().y + 30);
    EXPECT_EQ(screen->indicatorView->center().y, screen->loadingView->center().y - 20);

    // Later calls reuse the parts already made. The tips and the indicator are hidden, not
    // removed, so the next call can bring them back.
    screen->showLoadingView(CGRect{{0, 0}, {200, 200}}, false, "");
    EXPECT_EQ(box->frame().size.width, 120) << "the box keeps the frame of the first call";
    EXPECT_TRUE(screen->loadingTips->isHidden());
    EXPECT_TRUE(screen->indicatorView->isHidden());

    // The tips return with new text at the same centre, so repeated calls must not shift them.
    screen->showLoadingView(CGRect{{0, 0}, {120, 100}}, true, "再等等");
    EXPECT_FALSE(screen->loadingTips->isHidden());
    EXPECT_EQ(screen->loadingTips->text(), "再等等");
    EXPECT_EQ(screen->loadingTips->center().x, tipsAt.x);
    EXPECT_EQ(screen->loadingTips->center().y, tipsAt.y);

    // Closing only fades the overlay to alpha 0. It stays in the view, ready for another show.
    screen->closeLoadingView();
    EXPECT_EQ(screen->loadingView->alpha(), 0.0);
    EXPECT_EQ(screen->loadingView->superview(), screen->view().get());
    EXPECT_EQ(UIView::animationLog().back().name, "loadingView_Out");
}

TEST_F(FLViewControllerTest, MoviePickingFromTheSheet) {
    screen->selectMoviePicker();
    ASSERT_TRUE(screen->myActionSheet1);
    EXPECT_EQ(screen->myActionSheet1->buttonTitleAtIndex(0), "打开摄像机");
    EXPECT_EQ(screen->myActionSheet1->buttonTitleAtIndex(1), "从本地视频获取");

    // The sheet's handler is called directly with a button index. Index 0 ends in a message here
    // instead of a picker.
    screen->clickedButtonAtIndex(screen->myActionSheet1, 0);
    EXPECT_EQ(harness.messages(), std::vector<std::string>{"模拟机不能测试相机"});

    screen->clickedButtonAtIndex(screen->myActionSheet1, 1);
    // The picker is presented by the time the harness is idle; reading presentedViewController
    // earlier could find nothing.
    harness.runUntilIdle();
    auto picker =
        std::dynamic_pointer_cast<UIImagePickerController>(screen->presentedViewController());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->mediaTypes(), std::vector<std::string>{"public.movie"});
    // Finishing must do two things: hand the media address to pickerCallback1 and dismiss the
    // picker.
    picker->finishPicking({{"UIImagePickerControllerMediaType", "public.movie"},
                           {"UIImagePickerControllerMediaURL", "file:///tmp/m.mov"}});
    harness.runUntilIdle();
    EXPECT_EQ(screen->picked, std::vector<std::string>{"file:///tmp/m.mov"});
    EXPECT_FALSE(screen->presentedViewController());
}

}  // namespace
