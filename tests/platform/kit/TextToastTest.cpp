/*
 * Drives the one shared toast through its life against a virtual clock: show, stand, fade, leave
 * the window. Two things are watched side by side, the view tree and the NoticeBoard, because a
 * toast's message goes from the board when its time ends while its view stays attached until the
 * fade is over. Each test advances the clock by hand, so the expected instants are exact. The
 * toast and the board outlive a single test, which is why the fixture clears both before and
 * after.
 */
#include "platform/kit/TextToast.h"

#include <gtest/gtest.h>

#include "platform/uikit/NoticeBoard.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/VirtualTime.h"

namespace {

class TextToastTest : public VirtualTime {
  protected:
    void SetUp() override {
        VirtualTime::SetUp();
        NoticeBoard::clear();
        UIApplication::reset();
        TextToast::shared()->removeFromSuperview();  // whatever an earlier test left up
        window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        TextToast::shared()->removeFromSuperview();
        NoticeBoard::clear();
        VirtualTime::TearDown();
    }

    // The messages up now.
    static std::vector<std::string> messages() {
        // A notice of another kind fails the test, but its text is still collected, so the
        // comparison that follows shows everything on the board.
        std::vector<std::string> texts;
        for (const auto& notice : NoticeBoard::current()) {
            EXPECT_EQ(notice.kind, Notice::Kind::Message);
            texts.push_back(notice.text);
        }
        return texts;
    }

    std::shared_ptr<UIWindow> window;
};

using Texts = std::vector<std::string>;

TEST_F(TextToastTest, StatusAloneStandsForItsDurationInTheMiddleOfTheKeyWindow) {
    auto toast = TextToast::shared();
    TextToast::showOnlyStatus("已复制", 3.0);
    EXPECT_TRUE(toast->isUp());
    EXPECT_EQ(toast->superview(), window.get());
    EXPECT_EQ(toast->image(), nullptr);
    EXPECT_TRUE(toast->imageView()->isHidden());
    EXPECT_EQ(toast->status(), "已复制");
    EXPECT_EQ(toast->center(), (CGPoint{160, 240}));
    EXPECT_EQ(messages(), Texts{"已复制"});
    EXPECT_NE(window->hitTest({160, 240}), toast) << "a toast takes no touches";

    advance(2.99);
    EXPECT_EQ(messages(), Texts{"已复制"});
    advance(0.01);
    EXPECT_FALSE(toast->isUp());
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(toast->superview(), window.get()) << "still fading";
    advance(TextToast::fadeDuration);
    EXPECT_EQ(toast->superview(), nullptr);
}

TEST_F(TextToastTest, StatusWithImageStandsForTheDefaultDuration) {
    auto toast = TextToast::shared();
    auto image = std::make_shared<UIImage>(CGSize{28, 28}, 1.0, "info.png");
    TextToast::showWithStatus("网络不给力", image);
    EXPECT_EQ(toast->image(), image);
    EXPECT_FALSE(toast->imageView()->isHidden());
    // The strict comparison demands a gap: a label merely touching the image's lower edge would
    // fail.
    EXPECT_GT(toast->label()->frame().minY(), toast->imageView()->frame().maxY());
    advance(TextToast::defaultDuration - 0.01);
    EXPECT_TRUE(toast->isUp());
    advance(0.01);
    EXPECT_FALSE(toast->isUp());
}

TEST_F(TextToastTest, NewStatusReplacesTheOldAndItsTimedDismissal) {
    auto toast = TextToast::shared();
    TextToast::showOnlyStatus("第一条", 1.0);
    advance(0.5);
    TextToast::showOnlyStatus("第二条", 2.0);
    EXPECT_EQ(messages(), Texts{"第二条"});
    // The clock reads 1.5 here: the first status would have ended at 1.0, and the second, shown at
    // 0.5, ends at 2.5.
    advance(1.0);  // the first status's time is over, not the second's
    EXPECT_TRUE(toast->isUp());
    EXPECT_EQ(toast->alpha(), 1.0);
    advance(1.0);
    EXPECT_FALSE(toast->isUp());

    // Shown again while fading out: it stays.
    TextToast::showOnlyStatus("第三条", 1.0);
    // The interrupted fade would have detached the view by now. The check needs fadeDuration to be
    // under the third status's 1 second, or its own time would be up.
    advance(TextToast::fadeDuration);
    EXPECT_EQ(toast->superview(), window.get());
    EXPECT_EQ(messages(), Texts{"第三条"});
}

TEST_F(TextToastTest, DelayedDismissalsAreNotWithdrawnByALaterShow) {
    auto toast = TextToast::shared();
    // As a screen does it: a status for two seconds, and a dismissal asked for right away.
    TextToast::showOnlyStatus("提交成功", 2.0);
    TextToast::sharedDismissAfterDelay(2.0);
    advance(1.99);
    EXPECT_TRUE(toast->isUp());
    advance(0.01);
    EXPECT_FALSE(toast->isUp());

    // Asked for while the toast is down, yet it still ends a toast shown later: two shows of 10
    // seconds each come before it and neither cancels it.
    toast->dismissAfterDelay(1.0);
    TextToast::showOnlyStatus("稍后", 10.0);
    advance(0.5);
    TextToast::showOnlyStatus("再来", 10.0);
    advance(0.5);
    EXPECT_FALSE(toast->isUp()) << "the dismissal asked for at 0 s came at 1 s";
    EXPECT_TRUE(messages().empty());

    TextToast::dismiss();  // nothing up: nothing happens
    EXPECT_FALSE(toast->isUp());
}

TEST_F(TextToastTest, ToastTakenAwayIsNoLongerUp) {
    auto toast = TextToast::shared();
    TextToast::showOnlyStatus("再见", 5.0);
    toast->removeFromSuperview();
    EXPECT_FALSE(toast->isUp());
    EXPECT_TRUE(messages().empty());
    // Passes the moment the 5 second dismissal was due, with the view already gone.
    advance(5.0);
    EXPECT_FALSE(toast->isUp());
}

}  // namespace
