#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>

#include "platform/automation/AppHarness.h"
#include "platform/foundation/Timer.h"
#include "platform/launcher/UIApplicationMain.h"
#include "platform/render/PanelLayout.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/uikit/AlertPanel.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/window/DesktopWindow.h"
#include "tests/platform/render/RenderDemo.h"
#include "tests/platform/render/XvfbDisplay.h"

namespace {

// Closes the window as soon as the run loop turns.
class ClosingDelegate : public RenderDemoDelegate {
  public:
    bool didFinishLaunchingWithOptions(const std::shared_ptr<UIApplication>& app,
                                       const json& options) override {
        Timer::scheduled(0, false, [](Timer&) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        });
        return RenderDemoDelegate::didFinishLaunchingWithOptions(app, options);
    }
};

class DesktopWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (XvfbDisplay::available()) {
            xvfb = new XvfbDisplay();
            if (xvfb->start()) setenv("DISPLAY", xvfb->display().c_str(), 1);
        }
        // A display that cannot be reached counts as none.
        if (std::getenv("DISPLAY") && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            usable = true;
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
    static void TearDownTestSuite() {
        delete xvfb;
        xvfb = nullptr;
    }
    void SetUp() override {
        if (!usable) GTEST_SKIP() << "no display and no Xvfb";
        ApplicationDelegates::add<RenderDemoDelegate>("RenderDemoDelegate");
        ApplicationDelegates::add<ClosingDelegate>("ClosingDelegate");
    }
    void TearDown() override {
        AlertPanel::dismissAllSilently();
        UIFont::setTextMetrics(nullptr);
    }

    static void push(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&event);
    }
    // A click at a point of the screen, in the window's pixels.
    static void click(const DesktopWindow& window, double x, double y) {
        int px = static_cast<int>(x * window.scale()), py = static_cast<int>(y * window.scale());
        push(SDL_MOUSEBUTTONDOWN, px, py);
        push(SDL_MOUSEBUTTONUP, px, py);
    }
    static void type(const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        SDL_strlcpy(event.text.text, text, sizeof event.text.text);
        SDL_PushEvent(&event);
    }
    static void key(SDL_Keycode code) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = code;
        SDL_PushEvent(&event);
    }

    static XvfbDisplay* xvfb;
    static bool usable;
};

XvfbDisplay* DesktopWindowTest::xvfb = nullptr;
bool DesktopWindowTest::usable = false;

TEST_F(DesktopWindowTest, OpensAtThePhonesPixelsAndTakesClicksDragsAndTyping) {
    AppHarness harness;
    HarnessOptions options;
    options.delegateClassName = "RenderDemoDelegate";
    ASSERT_TRUE(harness.launch(options));
    auto demo = std::dynamic_pointer_cast<RenderDemoDelegate>(
        UIApplication::sharedApplication()->delegate());
    ASSERT_TRUE(demo);
    std::string why;
    auto window = DesktopWindow::open("test", &why, 2.0);
    ASSERT_TRUE(window) << why;
    EXPECT_EQ(window->pixelWidth(), 640);
    EXPECT_EQ(window->pixelHeight(), 960);
    EXPECT_TRUE(window->redraw());
    EXPECT_FALSE(window->redraw()) << "nothing changed";

    click(*window, 90, 122);  // the button
    EXPECT_TRUE(window->pumpEvents());
    EXPECT_EQ(demo->screen->taps, 1);
    EXPECT_EQ(demo->screen->stateLab->text(), "已开始");
    EXPECT_TRUE(window->redraw());

    click(*window, 20, 300);   // beside everything: no tap
    click(*window, 100, 188);  // the field
    type("李a");
    key(SDLK_BACKSPACE);
    type("雷");
    EXPECT_TRUE(window->pumpEvents());
    EXPECT_EQ(demo->screen->taps, 1);
    EXPECT_TRUE(demo->screen->nameField->isFirstResponder());
    EXPECT_EQ(demo->screen->nameField->text(), "李雷");

    // Press, move and release over the list scrolls it by the distance moved.
    int x = static_cast<int>(160 * window->scale());
    push(SDL_MOUSEBUTTONDOWN, x, static_cast<int>(380 * window->scale()));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.state = SDL_BUTTON_LMASK;
    motion.motion.x = x;
    motion.motion.y = static_cast<int>(330 * window->scale());
    SDL_PushEvent(&motion);
    push(SDL_MOUSEBUTTONUP, x, static_cast<int>(320 * window->scale()));
    EXPECT_TRUE(window->pumpEvents());
    EXPECT_NEAR(demo->screen->list->contentOffset().y, 60, 1e-9);
    EXPECT_EQ(demo->screen->taps, 1);

    // An alert takes the clicks while it is up; its button closes it.
    auto alert = std::make_shared<UIAlertView>("提示", "确定退出吗？", nullptr, "取消",
                                               std::vector<std::string>{"确定"});
    alert->show();
    click(*window, 90, 122);  // the button under the dimmed screen
    EXPECT_TRUE(window->pumpEvents());
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(demo->screen->taps, 1);
    auto layout = PanelLayout::of(*alert, ScreenRenderer::screenSize());
    ASSERT_EQ(layout.buttons.size(), 2u);
    const CGRect& ok = layout.buttons[1].frame;
    click(*window, layout.box.minX() + ok.midX(), layout.box.minY() + ok.midY());
    EXPECT_TRUE(window->pumpEvents());
    EXPECT_FALSE(alert->isVisible());

    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
    EXPECT_FALSE(window->pumpEvents());
    EXPECT_TRUE(window->isClosed());
}

// The 4-inch screen at scale 2 is 1136 pixels high: on a smaller display the window shrinks.
TEST(DesktopWindowScaleTest, TheWindowFitsTheDisplayOrTakesTheScaleAskedFor) {
    struct Case {
        double picture, display, scale;
    };
    for (const Case& c : {Case{480, 1080, 2}, Case{568, 1200, 2}, Case{568, 1080, 1.75},
                          Case{568, 768, 1.25}, Case{568, 600, 1}, Case{568, 200, 0.5}}) {
        SCOPED_TRACE(std::to_string(c.picture) + " on " + std::to_string(c.display));
        EXPECT_EQ(DesktopWindow::fittingScale(c.picture, c.display), c.scale);
    }
    EXPECT_EQ(DesktopWindow::scaleArgument({"qwjds", "--scale", "1.5"}), 1.5);
    EXPECT_EQ(DesktopWindow::scaleArgument({"qwjds", "--scale", "x"}), std::nullopt);
    EXPECT_EQ(DesktopWindow::scaleArgument({"qwjds", "--scale", "40"}), std::nullopt);
    EXPECT_EQ(DesktopWindow::scaleArgument({"qwjds", "--scale"}), std::nullopt);
}

TEST_F(DesktopWindowTest, ClosingTheWindowEndsTheApplicationWithItsTerminateCallback) {
    std::string program = "qwjds";
    char* argv[] = {program.data(), nullptr};
    EXPECT_EQ(UIApplicationMain(1, argv, nullptr, "ClosingDelegate"), 0);
    auto demo = std::dynamic_pointer_cast<RenderDemoDelegate>(
        UIApplication::sharedApplication()->delegate());
    ASSERT_TRUE(demo);
    EXPECT_TRUE(demo->terminated);
}

}  // namespace
