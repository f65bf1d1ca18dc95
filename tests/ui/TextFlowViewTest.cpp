/*
 * Checks the scrolling text view by its numbers: where copies of the text are drawn, how far a
 * step moves them, and how long the timer keeps the view alive. The fixture puts in fixed text
 * metrics and virtual time, so an expected offset is plain arithmetic and a test moves the marquee
 * by calling advance(). Drawing is read back from the operations recorded in a DrawingContext. A
 * test ends by cancelling its marquee or by seeing the view released.
 */
#include "ui/TextFlowView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/DrawingContext.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/VirtualTime.h"

namespace {

const std::string kText = "亲爱的同学";

// Every text measures 100 points wide, as in a marquee of a 100-point text.
class HundredWide : public TextMetrics {
  public:
    double widthOfText(const UIFont&, const std::string& text) const override {
        // Any text but the empty one gives 100, so the characters of kText have no influence on
        // the expected offsets.
        return text.empty() ? 0 : 100;
    }
    double lineHeight(const UIFont& font) const override { return font.pointSize() * 1.2; }
};

class TextFlowViewTest : public VirtualTime {
  protected:
    void SetUp() override {
        VirtualTime::SetUp();
        // The metrics are set on UIFont itself and outlast a test, so the former ones are kept
        // here and put back in TearDown.
        saved = UIFont::textMetrics();
        UIFont::setTextMetrics(std::make_shared<HundredWide>());
    }
    void TearDown() override {
        UIFont::setTextMetrics(saved);
        VirtualTime::TearDown();
    }

    static std::shared_ptr<TextFlowView> marquee() {
        return TextFlowView::initWithFrame(CGRectMake(0, 0, 271, 30), kText);
    }

    static std::vector<double> copiesAt(TextFlowView& view) {
        DrawingContext context;
        // drawRect draws into the current context; it is unset again because this one is a local
        // that ends with the call.
        DrawingContext::setCurrent(&context);
        view.drawRect(view.bounds());
        DrawingContext::setCurrent(nullptr);
        std::vector<double> xs;
        for (const auto& op : context.operations())
            if (op.kind == DrawingContext::Operation::Kind::Text) xs.push_back(op.rect.origin.x);
        return xs;
    }

    std::shared_ptr<const TextMetrics> saved;
};

TEST_F(TextFlowViewTest, StartsAtTenAndMeasuresTheTextOnceInSeventeenPoints) {
    auto view = marquee();
    EXPECT_EQ(view->xOffset(), 10.0);
    EXPECT_EQ(view->textSize().width, 100.0);
    EXPECT_DOUBLE_EQ(view->textSize().height, 17 * 1.2);
    EXPECT_TRUE(view->isRunning());
    EXPECT_EQ(view->computeTextSize(nullptr), (CGSize{0, 0}));
    view->setText("");
    // Neither setter measures again: at 30 points the height would be 36, yet it stays 17 * 1.2 =
    // 20.4.
    view->setFont(UIFont::systemFontOfSize(30));
    EXPECT_DOUBLE_EQ(view->textSize().height, 17 * 1.2);
    view->cancelRun();
}

TEST_F(TextFlowViewTest, MovesHalfAPointEveryThreeHundredthsOfASecond) {
    auto view = marquee();
    // The extra millisecond carries the clock past the tenth step, so rounding in the product
    // cannot leave it out.
    advance(0.03 * 10 + 0.001);
    EXPECT_DOUBLE_EQ(view->xOffset(), 10 - 0.5 * 10);
    EXPECT_TRUE(view->needsDisplay());
    view->cancelRun();
    // A second would hold 33 more steps, or 16.5 points, had the timer gone on.
    advance(1);
    EXPECT_DOUBLE_EQ(view->xOffset(), 5);
}

TEST_F(TextFlowViewTest, DrawsCopiesFiftyPointsApartUpToTheRightEdge) {
    auto view = marquee();
    view->cancelRun();
    // Copies at 10 and 160; the third, at 310, lies beyond 271.
    EXPECT_EQ(copiesAt(*view), (std::vector<double>{10, 160}));

    DrawingContext context;
    DrawingContext::setCurrent(&context);
    view->drawRect(view->bounds());
    DrawingContext::setCurrent(nullptr);
    const auto& ops = context.operations();
    auto shadow = std::find_if(ops.begin(), ops.end(), [](const auto& op) {
        return op.kind == DrawingContext::Operation::Kind::Shadow;
    });
    ASSERT_NE(shadow, ops.end());
    EXPECT_EQ(shadow->shadowOffset, (CGSize{1, 1}));
    EXPECT_EQ(shadow->shadowBlur, 2);
    EXPECT_EQ(shadow->color, UIColor(0, 0, 0, 1));
    auto text = std::find_if(ops.begin(), ops.end(), [](const auto& op) {
        return op.kind == DrawingContext::Operation::Kind::Text;
    });
    ASSERT_NE(text, ops.end());
    EXPECT_EQ(text->color, UIColor(1, 1, 1, 1));
    // From the copy's start to the view's far corner, the text centred vertically.
    const double top = (30 - view->textSize().height) / 2;
    // top is (30 - 20.4) / 2 = 4.8, so the rectangle is 271 - 10 = 261 wide and 25.2 high.
    EXPECT_EQ(text->rect, CGRectMake(10, top, 261, 30 - top));
}

TEST_F(TextFlowViewTest, AFirstCopyThatLeftAtTheLeftJumpsToWhereTheSecondStood) {
    // After 220 steps (6.6 s) the offset would be -100: it jumps to 50.
    auto view = marquee();
    // 219 steps take 109.5 points off the starting 10, which leaves -99.5. Further copies follow
    // 150 apart: the text's 100 and the gap of 50.
    advance(0.03 * 219 + 0.001);
    EXPECT_DOUBLE_EQ(view->xOffset(), -99.5);
    EXPECT_EQ(copiesAt(*view), (std::vector<double>{-99.5, 50.5, 200.5}));
    advance(0.03);
    // At -100 the first copy is wholly out. Adding the period of 150 gives 50, just where the
    // second copy arrives with this step, so nothing visible jumps.
    EXPECT_DOUBLE_EQ(view->xOffset(), 50);
    EXPECT_EQ(copiesAt(*view), (std::vector<double>{50, 200}));
    view->cancelRun();
}

TEST_F(TextFlowViewTest, TheTimerKeepsTheViewAliveUntilItLeavesItsSuperview) {
    auto parent = std::make_shared<UIView>(CGRectMake(0, 0, 320, 30));
    std::weak_ptr<TextFlowView> weak;
    {
        auto view = marquee();
        parent->addSubview(view);
        weak = view;
    }
    advance(0.3);
    ASSERT_FALSE(weak.expired());
    EXPECT_TRUE(weak.lock()->isRunning());
    // The locked pointer lives until the end of this statement; after it the view is gone only if
    // parent and timer have both let go.
    weak.lock()->removeFromSuperview();
    EXPECT_TRUE(weak.expired());
}

TEST_F(TextFlowViewTest, AMarqueeWhoseSuperviewWasDestroyedStopsAtItsNextStep) {
    std::weak_ptr<TextFlowView> weak;
    {
        auto parent = std::make_shared<UIView>(CGRectMake(0, 0, 320, 30));
        auto view = marquee();
        parent->addSubview(view);
        weak = view;
    }
    // The parent and the local pointer are gone, so it is the timer that still holds the view.
    ASSERT_FALSE(weak.expired());
    advance(0.031);
    EXPECT_TRUE(weak.expired());
}

TEST_F(TextFlowViewTest, MoveNewPointReachesTheFarCorner) {
    EXPECT_EQ(TextFlowView::moveNewPoint({-40, 5}, CGRectMake(0, 0, 271, 30)),
              CGRectMake(-40, 5, 311, 25));
    // The far corner is (102, 21), as the rectangle starts at (2, 1); from (12, 3) that leaves 90
    // by 18.
    EXPECT_EQ(TextFlowView::moveNewPoint({12, 3}, CGRectMake(2, 1, 100, 20)),
              CGRectMake(12, 3, 90, 18));
}

// Off screen the marquee keeps running but a sleeping loop does not wake for it; back on
// screen it wakes the loop at its steps again.
TEST_F(TextFlowViewTest, UnderAPushedScreenTheMarqueeWakesNobodyAndOnScreenItDoes) {
    auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
    auto home = std::make_shared<UIView>(CGRectMake(0, 0, 320, 480));
    window->addSubview(home);
    auto view = marquee();
    home->addSubview(view);
    EXPECT_NEAR(loop().secondsUntilReady(), TextFlowView::kInterval, 1e-9);
    home->removeFromSuperview();
    EXPECT_TRUE(view->isRunning());
    // A negative answer stands for no wake-up planned at all, unlike 0, which would mean ready
    // now.
    EXPECT_LT(loop().secondsUntilReady(), 0) << "nothing wakes the loop";
    const double before = view->xOffset();
    advance(TextFlowView::kInterval);
    EXPECT_EQ(view->xOffset(), before - TextFlowView::kStep) << "it still moves when the loop runs";
    window->addSubview(home);
    EXPECT_NEAR(loop().secondsUntilReady(), TextFlowView::kInterval, 1e-9);
    view->cancelRun();
}

}  // namespace
