#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>

#include "platform/render/ScreenRenderer.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWebView.h"
#include "platform/window/DesktopWindow.h"
#include "tests/platform/render/XvfbDisplay.h"
#include "tests/question/TopicScreenFixture.h"

namespace {

// The test screen in a real window under a virtual display, worked with the mouse: it stands
// upright, a click lands on the option drawn under the pointer, and a drag of the strip pages
// on to the next question.
class TestScreenWindowTest : public TopicScreenFixture {
  protected:
    static void SetUpTestSuite() {
        if (!XvfbDisplay::available()) return;
        xvfb = new XvfbDisplay();
        if (xvfb->start()) setenv("DISPLAY", xvfb->display().c_str(), 1);
    }
    static void TearDownTestSuite() {
        delete xvfb;
        xvfb = nullptr;
    }
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display and no Xvfb";
        TopicScreenFixture::SetUp();
        std::string why;
        window = DesktopWindow::open("test", &why, 2.0);
        if (!window) GTEST_SKIP() << "no window: " << why;
        navigation()->setNavigationBarHidden(true, false);
    }
    void TearDown() override {
        window.reset();
        UIFont::setTextMetrics(nullptr);
        TopicScreenFixture::TearDown();
    }

    // The window's pixel where a view's middle is drawn.
    SDL_Point pixelOf(const UIView& view) const {
        CGRect r = view.convertRectToView(view.bounds(), nullptr);
        CGPoint p = ScreenRenderer::presentedPointOf({r.midX(), r.midY()});
        return {static_cast<int>(p.x * window->scale()), static_cast<int>(p.y * window->scale())};
    }
    static void button(Uint32 type, SDL_Point at) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = at.x;
        event.button.y = at.y;
        SDL_PushEvent(&event);
    }
    static void motion(SDL_Point at) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.state = SDL_BUTTON_LMASK;
        event.motion.x = at.x;
        event.motion.y = at.y;
        SDL_PushEvent(&event);
    }

    static XvfbDisplay* xvfb;
    std::unique_ptr<DesktopWindow> window;
};

XvfbDisplay* TestScreenWindowTest::xvfb = nullptr;

TEST_F(TestScreenWindowTest, StandsUprightTakesAClickOnAnOptionAndPagesOnADrag) {
    json paper = json::array({choice("Q1", "B"), choice("Q2", "C")});
    open(paper, [](TopicViewController& s) {
        s.setPid("P1");
        s.setIsTest(true);
        s.setIsTestReveal(true);
        s.setIsStandardAnswerHidden(true);
        s.setIsFirstOrNot(true);
    });
    ASSERT_TRUE(window->redraw());
    EXPECT_EQ(window->pixelWidth(), 960);  // the long side across
    EXPECT_EQ(window->pixelHeight(), 640);

    auto page = current();
    ASSERT_TRUE(page);
    std::shared_ptr<UIButton> optionB;
    for (const auto& b : page->optionButtons())
        if (b->currentTitle() == "B") optionB = b;
    ASSERT_TRUE(optionB);
    SDL_Point at = pixelOf(*optionB);
    // Upright: the answer panel with the options lies on the right of the landscape picture.
    EXPECT_GT(at.x, 480);
    EXPECT_LT(at.y, 640);
    button(SDL_MOUSEBUTTONDOWN, at);
    button(SDL_MOUSEBUTTONUP, at);
    EXPECT_TRUE(window->pumpEvents());
    harness.runUntilIdle();
    EXPECT_EQ(page->labReplyTitle->text(), "我的答案：(B)");
    ASSERT_TRUE(recorded(0));
    EXPECT_EQ(*recorded(0), std::make_pair(1, std::string("B")));
    EXPECT_TRUE(window->redraw());

    // A drag of more than half the page to the left, from the right side of the page (in
    // pixels, at scale 2): the strip follows the pointer, then pages on.
    SDL_Point from{900, 400};
    button(SDL_MOUSEBUTTONDOWN, from);
    for (int dx : {40, 240, 560}) motion({from.x - dx, from.y});
    EXPECT_TRUE(window->pumpEvents());
    EXPECT_EQ(screen->scrollContent->contentOffset().x, 280);  // moving with the pointer
    EXPECT_EQ(screen->topicIndex(), 0);
    button(SDL_MOUSEBUTTONUP, {from.x - 600, from.y});
    EXPECT_TRUE(window->pumpEvents());
    harness.runUntilIdle();
    EXPECT_EQ(screen->topicIndex(), 1);
    EXPECT_EQ(screen->scrollContent->contentOffset().x, screen->view()->bounds().size.width);
    EXPECT_EQ(screen->labRatio->text(), "题目：2/2");
}

// In a test the pupil goes on only once the question is answered: a swipe before that comes
// back to it.
TEST_F(TestScreenWindowTest, ASwipeDoesNotSkipAnUnansweredQuestionInATest) {
    open(json::array({choice("Q1", "B"), choice("Q2", "C")}), [](TopicViewController& s) {
        s.setIsTest(true);
        s.setIsTestReveal(true);
    });
    window->redraw();
    SDL_Point from{900, 400};
    button(SDL_MOUSEBUTTONDOWN, from);
    motion({from.x - 400, from.y});
    button(SDL_MOUSEBUTTONUP, {from.x - 600, from.y});
    EXPECT_TRUE(window->pumpEvents());
    harness.runUntilIdle();
    EXPECT_EQ(screen->topicIndex(), 0);
    EXPECT_EQ(screen->scrollContent->contentOffset().x, 0);
}

}  // namespace
