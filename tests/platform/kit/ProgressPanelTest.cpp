/*
 * Checks the progress panel: its layout, its indicators, its timing, its use from other threads
 * and the notices it posts. The fixture puts a host view in a window, addPanel() adds a hidden
 * panel to it and message() shows one that hides by itself. Showing a panel posts a notice on the
 * NoticeBoard, which follows the text and the mode until the hide begins or the panel is taken
 * from its view; the delegate hears of a hide only when its fade is over. All timing runs on the
 * virtual clock, so the tests advance it to just before and just after a moment of interest.
 */
#include "platform/kit/ProgressPanel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/kit/RoundProgressView.h"
#include "platform/uikit/NoticeBoard.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIProgressView.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/VirtualTime.h"

namespace {

// Records each report with the time it came.
class HiddenLog : public NSObject, public ProgressPanelDelegate {
  public:
    void hudWasHidden(const std::shared_ptr<ProgressPanel>& panel) override {
        panels.push_back(panel.get());
        times.push_back(RunLoop::main().now());
    }
    // Plain pointers for comparing identity, so the log does not prolong a panel's life.
    std::vector<const ProgressPanel*> panels;
    std::vector<double> times;
};

// Counts the taps that reach it.
class TapTarget : public UIView {
  public:
    using UIView::UIView;
    bool receiveTap(CGPoint) override {
        ++taps;
        return true;
    }
    int taps = 0;
};

class ProgressPanelTest : public VirtualTime {
  protected:
    void SetUp() override {
        VirtualTime::SetUp();
        // The board is global, so notices from an earlier test would spoil the counts.
        NoticeBoard::clear();
        window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
        // Its size puts the centre at 160, 230 in its own coordinates, the base for the offset
        // checks.
        host = std::make_shared<UIView>(CGRectMake(0, 20, 320, 460));
        window->addSubview(host);
    }
    void TearDown() override {
        NoticeBoard::clear();
        VirtualTime::TearDown();
    }

    // The constructor only takes the view; the panel must still be added to it, and stays hidden
    // until show().
    std::shared_ptr<ProgressPanel> addPanel() {
        auto panel = std::make_shared<ProgressPanel>(host);
        host->addSubview(panel);
        return panel;
    }

    // The text message of a screen: text only, margin 10, gone after two seconds.
    std::shared_ptr<ProgressPanel> message(const std::string& text, double offset) {
        auto panel = addPanel();
        panel->setMode(ProgressPanelMode::Text);
        panel->setLabelText(text);
        panel->setMargin(10);
        panel->setYOffset(offset);
        panel->setRemoveFromSuperViewOnHide(true);
        panel->show(true);
        // The hide is queued at once and its 2 seconds run from this call. Nothing needs to hold
        // the panel meanwhile.
        panel->hide(true, 2.0);
        return panel;
    }

    // Converts the box into the coordinates of the given view, since its own frame is relative to
    // the panel.
    static CGPoint boxCentreIn(const ProgressPanel& panel, const UIView& view) {
        CGRect box = panel.box()->convertRectToView(panel.box()->bounds(), &view);
        return {box.midX(), box.midY()};
    }

    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIView> host;
};

TEST_F(ProgressPanelTest, TimedHideTellsTheDelegateOnceAndLeavesTheView) {
    auto log = std::make_shared<HiddenLog>();
    auto panel = message("请输入姓名", 150);
    // Set after the hide was queued and still told, so the delegate is looked up when the report
    // is due.
    panel->setDelegate(log);
    std::weak_ptr<ProgressPanel> weak = panel;
    panel.reset();  // held only by its view and the pending hide

    advance(1.9);
    ASSERT_FALSE(weak.expired());
    EXPECT_TRUE(weak.lock()->isShown());
    EXPECT_EQ(weak.lock()->superview(), host.get());
    EXPECT_TRUE(log->times.empty());

    // Now at 2.1 seconds, between the start of the hide at 2.0 and the end of its fade.
    advance(0.2);  // the hide has begun and is fading
    EXPECT_FALSE(weak.expired());
    EXPECT_FALSE(weak.lock()->isShown());
    weak.lock()->hide(true);  // a second hide while the first fades tells nothing more
    advance(1.0);
    ASSERT_EQ(log->times.size(), 1u);
    // The report carries the time at which the fade ended, not that at which the hide began.
    EXPECT_DOUBLE_EQ(log->times[0], 2.0 + ProgressPanel::animationDuration);
    EXPECT_TRUE(host->subviews().empty());
    EXPECT_TRUE(weak.expired()) << "nothing holds a hidden message";
}

TEST_F(ProgressPanelTest, HiddenPanelStaysTransparentUnlessToldToLeave) {
    for (bool leaves : {false, true}) {
        SCOPED_TRACE(leaves);
        auto panel = addPanel();
        panel->setRemoveFromSuperViewOnHide(leaves);
        // Without animation both show and hide take effect within the call, so the clock need not
        // move.
        panel->show(false);
        EXPECT_EQ(panel->alpha(), 1.0);
        panel->hide(false);
        EXPECT_EQ(panel->alpha(), 0.0);
        // The panel keeps its superview exactly when it was not told to leave.
        EXPECT_EQ(panel->superview() != nullptr, !leaves);
        panel->removeFromSuperview();
    }
}

TEST_F(ProgressPanelTest, BoxSitsAtTheOffsetsFromTheCentreOfItsView) {
    struct Case {
        double x, y;
    };
    // The last pair puts the centre at 190, 30, close to the top edge, and the box is still not
    // pushed back.
    const Case cases[] = {{0, 0}, {0, 150}, {0, -20}, {30, -200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        auto panel = addPanel();
        panel->setMode(ProgressPanelMode::Text);
        panel->setLabelText("提示");
        panel->setXOffset(c.x);
        panel->setYOffset(c.y);
        panel->show(false);
        EXPECT_EQ(panel->frame(), host->bounds()) << "covers the whole view";
        CGPoint centre = boxCentreIn(*panel, *host);
        EXPECT_DOUBLE_EQ(centre.x, 160 + c.x);
        EXPECT_DOUBLE_EQ(centre.y, 230 + c.y);
        panel->removeFromSuperview();
    }
}

TEST_F(ProgressPanelTest, BoxFitsItsPartsWithinTheMargin) {
    auto panel = addPanel();
    panel->setMargin(10);
    panel->setLabelText("请耐心等待...");
    // The mode is left at its default, the spinner, so the box stacks a spinner over the label.
    panel->show(false);
    CGRect box = panel->box()->frame();
    CGRect spinner = panel->indicator()->frame();
    CGRect label = panel->label()->frame();
    EXPECT_DOUBLE_EQ(spinner.minY(), 10);
    EXPECT_GT(label.minY(), spinner.maxY());
    EXPECT_DOUBLE_EQ(box.size.height - label.maxY(), 10);
    // The label is the widest part and sets the width, with the margin of 10 on either side.
    EXPECT_DOUBLE_EQ(box.size.width, label.size.width + 20);
    EXPECT_DOUBLE_EQ(label.midX(), box.size.width / 2);

    // A setter on a shown panel lays it out again at once; no second show() is needed.
    panel->setMinSize({200, 200});
    EXPECT_EQ(panel->box()->bounds().size, (CGSize{200, 200}));
    EXPECT_DOUBLE_EQ(panel->label()->frame().midX(), 100);

    panel->setMode(ProgressPanelMode::Text);
    // An empty size lifts the minimum, so the box shrinks back to its label.
    panel->setMinSize({});
    // Text mode has no indicator, and the label moves up to the margin where the spinner was.
    EXPECT_EQ(panel->indicator(), nullptr);
    EXPECT_DOUBLE_EQ(panel->label()->frame().minY(), 10);
    EXPECT_DOUBLE_EQ(panel->box()->frame().size.height, panel->label()->frame().size.height + 20);
}

TEST_F(ProgressPanelTest, ModesChooseTheIndicatorAndTheNotice) {
    struct Case {
        ProgressPanelMode mode;
        Notice::Kind kind;
        bool spinner, round, bar, custom;
    };
    // Determinate and Annular share one indicator class and differ only in its isAnnular() flag.
    const Case cases[] = {
        {ProgressPanelMode::Spinner, Notice::Kind::Waiting, true, false, false, false},
        {ProgressPanelMode::Determinate, Notice::Kind::Progress, false, true, false, false},
        {ProgressPanelMode::Annular, Notice::Kind::Progress, false, true, false, false},
        {ProgressPanelMode::Bar, Notice::Kind::Progress, false, false, true, false},
        {ProgressPanelMode::CustomView, Notice::Kind::Message, false, false, false, true},
        {ProgressPanelMode::Text, Notice::Kind::Message, false, false, false, false},
    };
    auto check = std::make_shared<UIView>(CGRectMake(0, 0, 37, 37));
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto panel = addPanel();
        // Set in every case, so that the modes other than CustomView are seen to ignore it.
        panel->setCustomView(check);
        // Set before the mode, so the value has to reach an indicator that is made later.
        panel->setProgress(0.25);
        panel->setMode(c.mode);
        panel->setLabelText("Completed");
        EXPECT_TRUE(NoticeBoard::current().empty()) << "nothing before show";
        panel->show(true);

        auto notices = NoticeBoard::current();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].kind, c.kind);
        EXPECT_EQ(notices[0].text, "Completed");
        const auto& indicator = panel->indicator();
        auto spinner = std::dynamic_pointer_cast<UIActivityIndicatorView>(indicator);
        // The cast gives null for another kind of indicator, or none, and that counts as no
        // spinner.
        EXPECT_EQ(spinner && spinner->isAnimating(), c.spinner);
        auto round = std::dynamic_pointer_cast<RoundProgressView>(indicator);
        EXPECT_EQ(round != nullptr, c.round);
        if (round) {
            EXPECT_EQ(round->isAnnular(), c.mode == ProgressPanelMode::Annular);
            EXPECT_DOUBLE_EQ(round->progress(), 0.25);
        }
        auto bar = std::dynamic_pointer_cast<UIProgressView>(indicator);
        EXPECT_EQ(bar != nullptr, c.bar);
        if (bar) {
            EXPECT_DOUBLE_EQ(bar->progress(), 0.25);
        }
        EXPECT_EQ(indicator == check, c.custom);
        // Text mode has no indicator whose superview could be checked.
        if (indicator) {
            EXPECT_EQ(indicator->superview(), panel->box().get());
        }

        panel->hide(true);
        // The notice goes when the fade starts, without waiting for its end.
        EXPECT_TRUE(NoticeBoard::current().empty()) << "gone as the hide starts";
        // The panel would otherwise stay in the host for the next round.
        panel->removeFromSuperview();
    }
}

TEST_F(ProgressPanelTest, NoticeFollowsTheTextAndGoesWithTheView) {
    auto first = addPanel();
    first->setLabelText("请耐心等待...");
    first->show(true);
    auto second = message("登录成功", 0);
    auto notices = NoticeBoard::current();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].text, "请耐心等待...");
    // Notices are listed in the order the panels were shown, so the message comes second.
    EXPECT_EQ(notices[1].kind, Notice::Kind::Message);

    first->setMode(ProgressPanelMode::Determinate);
    first->setLabelText("Progress");
    // A change of mode and text updates the notice in place: it stays first and the count stays 2.
    notices = NoticeBoard::current();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].kind, Notice::Kind::Progress);
    EXPECT_EQ(notices[0].text, "Progress");

    first->removeFromSuperview();  // taken away at once, without a hide
    notices = NoticeBoard::current();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, "登录成功");
    // From here the host and the queued hide keep the message alive.
    second.reset();
    // Brings the clock just to the start of the hide, which is enough to remove the notice.
    advance(2.0);
    EXPECT_TRUE(NoticeBoard::current().empty());

    auto dropped = addPanel();
    // With no label text, the details supply the text of the notice.
    dropped->setDetailsLabelText("只有细节");
    dropped->show(false);
    ASSERT_EQ(NoticeBoard::current().size(), 1u);
    EXPECT_EQ(NoticeBoard::current()[0].text, "只有细节");
    dropped->removeFromSuperview();
    EXPECT_TRUE(NoticeBoard::current().empty());
}

TEST_F(ProgressPanelTest, AnimatedShowAndHideFadeOnTheClock) {
    // The log is shared by all views and must be empty for the count to be that of this show().
    UIView::clearAnimationLog();
    auto log = std::make_shared<HiddenLog>();
    auto panel = addPanel();
    panel->setDelegate(log);
    panel->setAnimationType(ProgressPanelAnimation::Zoom);
    panel->show(true);
    // The alpha reads as its final value at once; only the logged duration tells that the change
    // is animated.
    EXPECT_EQ(panel->alpha(), 1.0);
    ASSERT_EQ(UIView::animationLog().size(), 1u);
    EXPECT_DOUBLE_EQ(UIView::animationLog()[0].duration, ProgressPanel::animationDuration);

    panel->hide(true);
    EXPECT_EQ(panel->alpha(), 0.0);
    // Stops just short of the fade's end, where a report would be too early; the next step
    // completes the duration.
    advance(ProgressPanel::animationDuration - 0.01);
    EXPECT_TRUE(log->times.empty());
    advance(0.01);
    EXPECT_EQ(log->panels, std::vector<const ProgressPanel*>{panel.get()});

    // Shown again while fading out: that hide is void.
    panel->hide(true);  // not shown: nothing
    panel->show(false);
    panel->hide(true);
    // Stops within the fade, so the following show() meets a hide that has begun but not reported.
    advance(0.1);
    panel->show(true);
    advance(1.0);
    // Still the single report of the first hide: a full second has passed and the cancelled one
    // added nothing.
    EXPECT_EQ(log->times.size(), 1u);
    EXPECT_TRUE(panel->isShown());
    EXPECT_EQ(panel->alpha(), 1.0);
    EXPECT_EQ(NoticeBoard::current().size(), 1u);
}

TEST_F(ProgressPanelTest, ShownPanelTakesTheTouchesOfItsView) {
    // A screen whose background takes taps (a keyboard-dismissing recognizer, say).
    auto screen = std::make_shared<TapTarget>(CGRectMake(0, 20, 320, 460));
    window->addSubview(screen);
    // Given in the screen's coordinates, so in the window it spans y 400 to 440, and the tap at
    // 160, 420 hits its middle.
    auto button = std::make_shared<TapTarget>(CGRectMake(100, 380, 120, 40));
    screen->addSubview(button);
    auto panel = std::make_shared<ProgressPanel>(screen);
    screen->addSubview(panel);
    panel->setMode(ProgressPanelMode::Text);
    panel->setLabelText("提示");
    panel->show(false);

    EXPECT_EQ(window->sendTap({160, 420}), panel);
    EXPECT_EQ(button->taps, 0);
    EXPECT_EQ(screen->taps, 0) << "the tap goes no further than the panel";
    panel->hide(false);  // stays in the view, transparent
    // A transparent panel lets touches through, even though it still covers the view.
    EXPECT_EQ(window->sendTap({160, 420}), button);
    EXPECT_EQ(button->taps, 1);
}

TEST_F(ProgressPanelTest, SettersFromAnotherThreadLandOnTheMainLoopInOrder) {
    auto panel = addPanel();
    panel->setLabelText("before");
    panel->show(false);
    std::atomic<bool> done{false};
    // The setters must return without waiting for the main loop, because the main thread is
    // blocked in join() below and could not serve them.
    std::thread worker([&] {
        panel->setMode(ProgressPanelMode::Annular);
        for (int i = 1; i <= 10; ++i) panel->setProgress(i / 10.0);
        panel->setLabelText("Cleaning up");
        panel->hide(false, 1.0);
        done = true;
    });
    worker.join();
    ASSERT_TRUE(done);
    // The calls are queued but the loop has not run, so the main thread still sees the old values.
    EXPECT_EQ(panel->labelText(), "before") << "nothing changed off the main loop";
    EXPECT_EQ(panel->mode(), ProgressPanelMode::Spinner);

    loop().runUntilIdle();
    EXPECT_EQ(panel->labelText(), "Cleaning up");
    EXPECT_EQ(panel->mode(), ProgressPanelMode::Annular);
    // The last of the ten values wins, which shows that the queue kept their order.
    EXPECT_DOUBLE_EQ(panel->progress(), 1.0);
    // The hide has been received by now, but its delay of one second is still to run.
    EXPECT_TRUE(panel->isShown());
    advance(1.0);
    EXPECT_FALSE(panel->isShown());
}

TEST_F(ProgressPanelTest, TaskRunsInTheBackgroundWhileShownThenHides) {
    auto log = std::make_shared<HiddenLog>();
    auto panel = addPanel();
    panel->setDelegate(log);
    // Written by the task's thread and read by the test, hence atomic.
    std::atomic<bool> ranOffMain{false};
    panel->showWhileExecuting(
        [&] {
            ranOffMain = !RunLoop::main().isMainThread();
            panel->setProgress(0.5);
        },
        false);
    EXPECT_TRUE(panel->isShown());
    // The task has a thread of its own, so the loop runs until the report comes and not for a set
    // time. The task uses locals by reference and has to be over before the test returns.
    ASSERT_TRUE(loop().runUntil([&] { return !log->times.empty(); }));
    EXPECT_TRUE(ranOffMain);
    // The progress set by the task reached the main loop although the hide followed right behind
    // it.
    EXPECT_DOUBLE_EQ(panel->progress(), 0.5);
    EXPECT_FALSE(panel->isShown());
    EXPECT_TRUE(NoticeBoard::current().empty());
}

TEST_F(ProgressPanelTest, ShowAddedToPutsAShownPanelOnTop) {
    auto earlier = addPanel();
    auto panel = ProgressPanel::showAddedTo(host, false);
    EXPECT_EQ(host->subviews().back(), panel);
    EXPECT_TRUE(panel->isShown());
    // The search finds the topmost panel, and once that is removed the earlier one, which was
    // never shown.
    EXPECT_EQ(ProgressPanel::panelForView(*host), panel);
    panel->removeFromSuperview();
    EXPECT_EQ(ProgressPanel::panelForView(*host), earlier);
}

}  // namespace
