#include "platform/uikit/UprightTurn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/kit/ProgressPanel.h"
#include "platform/kit/TextToast.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/uikit/NoticeBoard.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/VirtualTime.h"

namespace {

// A message over a landscape screen reads upright and stands where the pupil's screen has its
// centre, whether it was added to a view turned with the screen or to one that was not.
class UprightTurnTest : public VirtualTime {
  protected:
    void SetUp() override {
        VirtualTime::SetUp();
        NoticeBoard::clear();
        UIApplication::reset();
        UIScreen::mainScreen()->reset();
        fresh();
    }
    // A portrait window holding the navigation controller's view, not turned, and on it the
    // screen that a landscape status bar turns.
    void fresh() {
        UIApplication::reset();
        TextToast::shared()->removeFromSuperview();
        window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
        window->makeKeyAndVisible();
        root = std::make_shared<UIView>(CGRectMake(0, 0, 320, 480));
        window->addSubview(root);
        turned = std::make_shared<UIView>(CGRectMake(0, 0, 480, 320));
        turned->setCenter({160, 240});
        root->addSubview(turned);
    }
    void TearDown() override {
        TextToast::shared()->removeFromSuperview();
        UIApplication::reset();
        NoticeBoard::clear();
        VirtualTime::TearDown();
    }
    void landscape() {
        UIApplication::sharedApplication()->setStatusBarOrientation(
            UIInterfaceOrientation::LandscapeRight, false);
        turned->setTransform(CGAffineTransform::rotation(M_PI / 2));
    }

    // The view as the picture shows it: its box in presented points, and its text upright
    // (its own x axis runs to the right of the picture).
    static CGRect presented(const UIView& view) {
        return ScreenRenderer::presentedRectOf(view.convertRectToView(view.bounds(), nullptr));
    }
    static bool upright(const UIView& view) {
        CGPoint o = ScreenRenderer::presentedPointOf(view.convertPointToView({0, 0}, nullptr));
        CGPoint x = ScreenRenderer::presentedPointOf(view.convertPointToView({10, 0}, nullptr));
        return std::abs(x.x - o.x - 10) < 1e-6 && std::abs(x.y - o.y) < 1e-6;
    }

    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIView> root;
    std::shared_ptr<UIView> turned;
};

TEST_F(UprightTurnTest, AMessagePanelReadsUprightAndKeepsItsOffsetFromTheCentreSeen) {
    struct Case {
        const char* what;
        bool landscape;
        bool onTurnedView;
        CGPoint centre;  // of the box, in presented points
    };
    const Case cases[] = {
        {"portrait, on the navigation view", false, false, {160, 340}},
        {"landscape, on the navigation view", true, false, {240, 260}},
        {"landscape, on the screen turned with it", true, true, {240, 260}},
    };
    for (const auto& c : cases) {
        fresh();
        if (c.landscape) landscape();
        auto panel = ProgressPanel::showAddedTo(c.onTurnedView ? turned : root, false);
        panel->setMode(ProgressPanelMode::Text);
        panel->setLabelText("分数查询失败");
        panel->setYOffset(100);
        CGRect box = presented(*panel->box());
        EXPECT_TRUE(upright(*panel->label())) << c.what;
        EXPECT_GT(box.size.width, box.size.height) << c.what;
        EXPECT_NEAR(box.midX(), c.centre.x, 0.5) << c.what;
        EXPECT_NEAR(box.midY(), c.centre.y, 0.5) << c.what;
        EXPECT_EQ(presented(*panel).size, ScreenRenderer::presentedSize()) << c.what;
        panel->removeFromSuperview();
    }
}

TEST_F(UprightTurnTest, AZoomedPanelStaysTurnedThroughItsAnimations) {
    landscape();
    auto panel = ProgressPanel::showAddedTo(root, false);
    panel->setAnimationType(ProgressPanelAnimation::Zoom);
    panel->hide(false);
    panel->show(true);
    advance(ProgressPanel::animationDuration);
    EXPECT_TRUE(upright(*panel->box()));
    panel->hide(true);
    advance(ProgressPanel::animationDuration / 2);
    EXPECT_NEAR(panel->transform().rotationAngle(), M_PI / 2, 1e-9);
}

TEST_F(UprightTurnTest, AToastOnTheWindowReadsUprightInTheMiddle) {
    for (bool turn : {false, true}) {
        if (turn) landscape();
        TextToast::showOnlyStatus("对不起！暂时还没有视频！", 2);
        auto toast = TextToast::shared();
        CGRect box = presented(*toast);
        EXPECT_TRUE(upright(*toast->label())) << turn;
        EXPECT_GT(box.size.width, box.size.height) << turn;
        CGSize seen = ScreenRenderer::presentedSize();
        EXPECT_NEAR(box.midX(), seen.width / 2, 0.5) << turn;
        EXPECT_NEAR(box.midY(), seen.height / 2, 0.5) << turn;
    }
}

}  // namespace
