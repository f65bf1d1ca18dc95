/*
 * Drives the shared dialog through alerts, toasts, progress panels, download callbacks and sample
 * tasks, and checks what appears in the view tree and when it goes. The dialog, the text toast and
 * the notice board are shared by all tests, so SetUp and TearDown both clear them. Timed hides are
 * checked by moving the virtual clock to just before and just after the moment they are due.
 * SampleTaskTest replaces the dialog's sleep with a recorder, so tasks with long pauses are
 * observed without waiting for them.
 */
#include "ui/Dialog.h"

#include <gtest/gtest.h>

#include <thread>

#include "app/ClientSetup.h"
#include "platform/kit/TextToast.h"
#include "platform/uikit/AlertPanel.h"
#include "platform/uikit/NoticeBoard.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/VirtualTime.h"

namespace {

// A screen whose operation a task panel runs; it notes the thread it ran on.
class WorkScreen : public UIViewController {
  public:
    void work() { ranOn = std::this_thread::get_id(); }
    // Holds the default id, which belongs to no thread, until work() has run, so a test can tell
    // an operation that did not run from one that ran on the main thread.
    std::thread::id ranOn;
};

class DialogTest : public VirtualTime {
  protected:
    void SetUp() override {
        VirtualTime::SetUp();
        ClientSetup::applySettings();
        NoticeBoard::clear();
        UIApplication::reset();
        TextToast::shared()->removeFromSuperview();
        window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
        window->makeKeyAndVisible();
        screen = std::make_shared<WorkScreen>();
        // The screen fills the window below its top 20 points. Window and screen are separate
        // hosts, so a panel's superview tells which of the two it was added to.
        screen->view()->setFrame(CGRectMake(0, 20, 320, 460));
        window->addSubview(screen->view());
    }
    void TearDown() override {
        // A sleeper set by a test captures that test's fixture, while the shared dialog lives on.
        // Left in place, it would be called after the fixture is destroyed.
        dialog()->setSleeper(nullptr);
        // Passes a panel that is still held to the dialog's own callback for hidden panels, so the
        // shared instance does not carry it into the next test.
        if (auto left = dialog()->HUD()) dialog()->hudWasHidden(left);
        AlertPanel::dismissAllSilently();
        TextToast::shared()->removeFromSuperview();
        NoticeBoard::clear();
        VirtualTime::TearDown();
    }

    static std::shared_ptr<Dialog> dialog() { return Dialog::Instance(); }

    // Looks at direct subviews only, in their order. A panel on the screen is therefore not found
    // by asking the window, although the screen is itself inside the window.
    static std::vector<std::shared_ptr<ProgressPanel>> panelsIn(const UIView& view) {
        std::vector<std::shared_ptr<ProgressPanel>> found;
        for (const auto& sub : view.subviews())
            if (auto panel = std::dynamic_pointer_cast<ProgressPanel>(sub)) found.push_back(panel);
        return found;
    }
    // The fade that follows a timed hide.
    void fadeOut() { advance(ProgressPanel::animationDuration + 0.01); }

    std::shared_ptr<UIWindow> window;
    std::shared_ptr<WorkScreen> screen;
};

TEST_F(DialogTest, OneSharedInstance) {
    EXPECT_EQ(Dialog::Instance(), Dialog::Instance());
    EXPECT_TRUE(Dialog::Instance());
}

TEST_F(DialogTest, AlertsHaveOneConfirmButton) {
    Dialog::alert("没有网络");
    Dialog::alertWithTitle("提示", "已保存");
    // The alerts are expected in the order they were raised: shown[0] comes from alert(), which
    // leaves the title empty, and shown[1] from alertWithTitle().
    auto shown = AlertPanel::visiblePanels();
    ASSERT_EQ(shown.size(), 2u);
    auto first = std::dynamic_pointer_cast<UIAlertView>(shown[0]);
    auto second = std::dynamic_pointer_cast<UIAlertView>(shown[1]);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->title(), "");
    EXPECT_EQ(first->message(), "没有网络");
    EXPECT_EQ(second->title(), "提示");
    EXPECT_EQ(second->message(), "已保存");
    for (const auto& alert : {first, second}) {
        ASSERT_EQ(alert->numberOfButtons(), 1);
        EXPECT_EQ(alert->buttonTitleAtIndex(0), "确定");
    }
}

TEST_F(DialogTest, TwoSecondToastsSitWhereTheirKindSays) {
    struct Case {
        const char* name;
        std::function<void()> show;
        bool onScreen;
        ProgressPanelMode mode;
        ProgressPanelAnimation animation;
        double yOffset;
    };
    // A positive offset puts the panel below the middle of its host and a negative one above it,
    // so 150 is low on the screen and -20 just over the centre.
    const std::vector<Case> cases = {
        {"toast on a screen", [this] { Dialog::toast(screen, "已收藏"); }, true,
         ProgressPanelMode::Text, ProgressPanelAnimation::Fade, 150},
        {"toast", [] { Dialog::toast("已收藏"); }, false, ProgressPanelMode::Text,
         ProgressPanelAnimation::Zoom, 150},
        {"toastCenter", [] { Dialog::toastCenter("已收藏"); }, false, ProgressPanelMode::Text,
         ProgressPanelAnimation::Zoom, -20},
        {"progressToast", [] { Dialog::progressToast("已收藏"); }, false,
         ProgressPanelMode::Spinner, ProgressPanelAnimation::Fade, -20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        UIView& host = c.onScreen ? *screen->view() : *window;
        auto panels = panelsIn(host);
        // Exactly one panel also means that the previous case left nothing behind, which the end
        // of each pass makes sure of.
        ASSERT_EQ(panels.size(), 1u);
        auto panel = panels[0];
        EXPECT_TRUE(panel->isShown());
        EXPECT_EQ(panel->mode(), c.mode);
        EXPECT_EQ(panel->animationType(), c.animation);
        EXPECT_EQ(panel->labelText(), "已收藏");
        EXPECT_EQ(panel->margin(), 10);
        EXPECT_EQ(panel->yOffset(), c.yOffset);
        // The two checks bracket the two-second hide: at 1.98 s the panel is up, at 2.01 s it is
        // not. isShown() is already false at that point, while removal from the host is checked
        // only after the fade.
        advance(1.98);
        EXPECT_TRUE(panel->isShown());
        advance(0.03);
        EXPECT_FALSE(panel->isShown());
        fadeOut();
        EXPECT_EQ(panel->superview(), nullptr);
        EXPECT_EQ(dialog()->HUD(), nullptr);
    }
}

TEST_F(DialogTest, ToastAndCenterToastWithOneTextAreTwoPanels170Apart) {
    Dialog::toast("同一句话");
    Dialog::toastCenter("同一句话");
    auto panels = panelsIn(*window);
    ASSERT_EQ(panels.size(), 2u);
    panels[0]->layoutIfNeeded();
    panels[1]->layoutIfNeeded();
    // Both panels have the same text and host, so their sizes cancel out and only the offsets
    // count: 150 - (-20) = 170. The result is positive because y grows downwards and the plain
    // toast is the lower one.
    double apart = panels[0]->box()->center().y - panels[1]->box()->center().y;
    EXPECT_DOUBLE_EQ(apart, 170);
    advance(Dialog::kToastSeconds);
    fadeOut();
    EXPECT_TRUE(panelsIn(*window).empty());
}

TEST_F(DialogTest, SimpleToastStandsTwoSecondsAndItsHideComesTwoSecondsAfterTheCall) {
    Dialog::simpleToast("网络不给力");
    auto toast = TextToast::shared();
    EXPECT_TRUE(toast->isUp());
    EXPECT_EQ(toast->status(), "网络不给力");
    EXPECT_EQ(toast->image(), nullptr);
    advance(0.5);
    // Called at 0.5 s, this hide is due at 2.5 s. The toast is already down at 2.1 s, so it is the
    // show's own timer that ended it.
    Dialog::hideSimpleToast();
    advance(1.4);
    EXPECT_TRUE(toast->isUp());  // 1.9 s after the show
    advance(0.2);
    EXPECT_FALSE(toast->isUp());  // the show's own 2 s are over

    // Shown again: the earlier hide, due 2 s after its call, still comes.
    advance(5);
    Dialog::simpleToast("再试一次");
    Dialog::hideSimpleToast();
    advance(1.0);
    Dialog::simpleToast("第三次");
    // The five seconds passed above let the hide due at 2.5 s go by first. The third show alone
    // would last until 3.0 s on the new count, yet the toast is down at 2.05 s, so a timer started
    // before that show has taken it down.
    advance(1.05);
    EXPECT_FALSE(toast->isUp());
}

// A second showProgress() replaces the panel the dialog holds without taking the first one down.
// From then on hideProgress() reaches only the newer panel, and the first can be hidden only
// through a pointer kept elsewhere.
TEST_F(DialogTest, ASecondProgressPanelIsTheOneHiddenAndTheFirstStaysUp) {
    dialog()->hideProgress();  // nothing up: nothing happens
    dialog()->showProgress(screen);
    auto first = dialog()->HUD();
    dialog()->showProgress(screen, "请稍候");
    auto second = dialog()->HUD();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->labelText(), "请稍候");
    EXPECT_EQ(second->mode(), ProgressPanelMode::Spinner);
    dialog()->hideProgress();
    fadeOut();
    EXPECT_EQ(second->superview(), nullptr);
    // The dialog does not fall back to the first panel, although that one is still up.
    EXPECT_EQ(dialog()->HUD(), nullptr);
    EXPECT_TRUE(first->isShown());
    EXPECT_EQ(first->superview(), screen->view().get());

    dialog()->showCenterProgressWithLabel("加载中");
    ASSERT_TRUE(dialog()->HUD());
    EXPECT_EQ(dialog()->HUD()->superview(), window.get());
    EXPECT_EQ(dialog()->HUD()->labelText(), "加载中");
    // The test hides the first panel through its own pointer, since the dialog no longer holds it.
    // The centre panel is left to TearDown.
    first->hide(false);
}

// Whichever of two panels hides first, the one still up stays held until it hides itself.
TEST_F(DialogTest, HudAfterTwoPanelsHidInEitherOrder) {
    for (bool olderFirst : {true, false}) {
        SCOPED_TRACE(olderFirst ? "older first" : "newer first");
        dialog()->showProgress(screen, "一");
        auto older = dialog()->HUD();
        dialog()->showProgress(screen, "二");
        auto newer = dialog()->HUD();
        auto firstToHide = olderFirst ? older : newer;
        auto secondToHide = olderFirst ? newer : older;

        // The panel is hidden directly and not through hideProgress(), so the dialog has to learn
        // of it from the panel.
        firstToHide->hide(true);
        fadeOut();
        EXPECT_EQ(firstToHide->superview(), nullptr);
        // HUD() follows the panel shown last. If the older one hides first, the newer stays held;
        // if the newer hides first, HUD() is null while the older is still on the screen.
        EXPECT_EQ(dialog()->HUD(), olderFirst ? newer : nullptr);
        EXPECT_EQ(secondToHide->superview(), screen->view().get());
        EXPECT_TRUE(secondToHide->isShown());

        secondToHide->hide(true);
        fadeOut();
        EXPECT_EQ(secondToHide->superview(), nullptr);
        EXPECT_EQ(dialog()->HUD(), nullptr);
    }
}

TEST_F(DialogTest, ADownloadFillsThePanelThenShowsTheCheckmark) {
    dialog()->showProgress(screen);
    auto panel = dialog()->HUD();
    // The announced length is what later progress is measured against, and the panel changes from
    // spinner to determinate here. The callbacks are given a null connection, so they have to work
    // without one.
    dialog()->didReceiveResponse(nullptr, 200);
    EXPECT_EQ(panel->mode(), ProgressPanelMode::Determinate);
    EXPECT_EQ(dialog()->expectedLength(), 200);
    EXPECT_EQ(dialog()->currentLength(), 0);
    // 100 of 200 bytes gives 0.5, and the second piece brings the count to 200 and the progress to
    // 1.0.
    dialog()->didReceiveData(nullptr, std::string(100, 'x'));
    EXPECT_DOUBLE_EQ(panel->progress(), 0.5);
    dialog()->didReceiveData(nullptr, std::string(100, 'x'));
    EXPECT_DOUBLE_EQ(panel->progress(), 1.0);
    dialog()->connectionDidFinishLoading(nullptr);
    EXPECT_EQ(panel->mode(), ProgressPanelMode::CustomView);
    auto check = std::dynamic_pointer_cast<UIImageView>(panel->customView());
    ASSERT_TRUE(check && check->image());
    EXPECT_EQ(check->image()->name(), "37x-Checkmark.png");
    // The checkmark stays for two seconds: it is still up at 1.9 s and goes at 2.0 s, followed by
    // the fade.
    advance(1.9);
    EXPECT_TRUE(panel->isShown());
    advance(0.1);
    fadeOut();
    EXPECT_EQ(panel->superview(), nullptr);
    EXPECT_EQ(dialog()->HUD(), nullptr);
}

TEST_F(DialogTest, ADownloadWithoutLengthOrThatFailsLeavesNoBrokenProgress) {
    dialog()->showProgress(screen);
    auto panel = dialog()->HUD();
    // With -1 the length is unknown. The three bytes are still counted, but the progress stays at
    // 0 and does not become 3 / -1 = -3.
    dialog()->didReceiveResponse(nullptr, -1);
    dialog()->didReceiveData(nullptr, "abc");
    EXPECT_EQ(dialog()->currentLength(), 3);
    EXPECT_DOUBLE_EQ(panel->progress(), 0.0);
    dialog()->didReceiveResponse(nullptr, 10);
    // 15 / 10 would be 1.5, so the progress has to be capped at 1.0.
    dialog()->didReceiveData(nullptr, std::string(15, 'x'));  // more than announced
    EXPECT_DOUBLE_EQ(panel->progress(), 1.0);
    dialog()->didFailWithError(nullptr, NSError{NSURLError::domain, -1001, "timed out"});
    fadeOut();
    EXPECT_EQ(panel->superview(), nullptr);
    // A failed download takes its panel down without putting up a notice for the user.
    EXPECT_TRUE(NoticeBoard::current().empty());
}

TEST_F(DialogTest, ATaskPanelRunsTheScreensOperationOffTheMainThreadAndHidesAfter) {
    for (bool labelled : {false, true}) {
        SCOPED_TRACE(labelled ? "progressWithLabel" : "gradient");
        // Cleared for each pass, or the second could succeed on the id left by the first.
        screen->ranOn = {};
        if (labelled)
            dialog()->progressWithLabel(screen, &WorkScreen::work);
        else
            dialog()->gradient(screen, &WorkScreen::work);
        auto panel = dialog()->HUD();
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->superview(), screen->view().get());
        EXPECT_EQ(panel->labelText(), "");
        // The operation runs on a real thread that the virtual clock does not drive, so the test
        // runs the loop until the panel is down, within a limit, and does not advance by a fixed
        // time.
        ASSERT_TRUE(loop().runUntil([&] { return !panel->isShown(); }, 5.0));
        // The first check shows that work() ran at all, the second that it ran elsewhere. Reading
        // ranOn is sound here because the panel hides only after the operation has ended.
        EXPECT_NE(screen->ranOn, std::thread::id());
        EXPECT_NE(screen->ranOn, std::this_thread::get_id());
        fadeOut();
        EXPECT_EQ(panel->superview(), nullptr);
        EXPECT_EQ(dialog()->HUD(), nullptr);
    }
}

// What the panel showed at each pause of a sample task.
struct Pause {
    double seconds;
    ProgressPanelMode mode;
    std::string label;
    double progress;
};

// Each recorded pause is a snapshot of what the task had put on the panel just before it slept.
// The tests call the tasks directly, so the record is complete when the call returns.
class SampleTaskTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The panel must be up before a task starts, as the sleeper below reads it at every pause.
        dialog()->showProgress(screen);
        panel = dialog()->HUD();
        dialog()->setSleeper([this](double seconds) {
            pauses.push_back({seconds, panel->mode(), panel->labelText(), panel->progress()});
        });
    }
    std::shared_ptr<ProgressPanel> panel;
    std::vector<Pause> pauses;
};

TEST_F(SampleTaskTest, TheWaitingTaskWaitsThreeSeconds) {
    dialog()->myTask();
    ASSERT_EQ(pauses.size(), 1u);
    EXPECT_EQ(pauses[0].seconds, 3);
}

TEST_F(SampleTaskTest, TheProgressTaskFillsInHundredthsEveryFiftyMilliseconds) {
    dialog()->myProgressTask();
    ASSERT_EQ(pauses.size(), 100u);
    for (size_t i = 0; i < pauses.size(); ++i) {
        EXPECT_EQ(pauses[i].seconds, 0.05);
        // The step comes before its pause, so pauses[0] already shows 0.01 and pauses[99] shows
        // 1.0. The tolerance is there because hundredths are not exact in binary, while the final
        // value below must be exactly 1.
        EXPECT_NEAR(pauses[i].progress, (i + 1) / 100.0, 1e-12);
    }
    EXPECT_EQ(panel->progress(), 1.0);
}

TEST_F(SampleTaskTest, TheMixedTaskGoesThroughProgressCleanUpAndCompletion) {
    dialog()->myMixedTask();
    // 1 + 100 + 2 pauses: index 0 is the opening wait, 1 to 100 are the progress steps, 101 is the
    // clean-up and 102 the completion.
    ASSERT_EQ(pauses.size(), 103u);
    EXPECT_EQ(pauses.front().seconds, 2);
    EXPECT_EQ(pauses.front().mode, ProgressPanelMode::Spinner);
    EXPECT_EQ(pauses[1].mode, ProgressPanelMode::Determinate);
    EXPECT_EQ(pauses[1].label, "Progress");
    EXPECT_EQ(pauses[100].progress, 1.0);
    EXPECT_EQ(pauses[101].seconds, 2);
    EXPECT_EQ(pauses[101].mode, ProgressPanelMode::Spinner);
    EXPECT_EQ(pauses[101].label, "Cleaning up");
    EXPECT_EQ(pauses[102].seconds, 2);
    EXPECT_EQ(pauses[102].mode, ProgressPanelMode::CustomView);
    EXPECT_EQ(pauses[102].label, "Completed");
    auto check = std::dynamic_pointer_cast<UIImageView>(panel->customView());
    ASSERT_TRUE(check && check->image());
    EXPECT_EQ(check->image()->name(), "37x-Checkmark.png");
}

}  // namespace
