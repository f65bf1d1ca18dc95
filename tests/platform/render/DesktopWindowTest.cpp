#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <cairo.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "platform/automation/AppHarness.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/launcher/UIApplicationMain.h"
#include "platform/render/PanelLayout.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/uikit/AlertPanel.h"
#include "platform/uikit/Keyboard.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIColor.h"
#include "platform/window/DesktopWindow.h"
#include "tests/platform/render/RenderDemo.h"
#include "tests/platform/render/XvfbDisplay.h"
#include "tests/support/KeyOnScreen.h"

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

    // The demo screen, launched on the harness's virtual clock.
    std::shared_ptr<RenderDemoDelegate> launchDemo() {
        HarnessOptions options;
        options.delegateClassName = "RenderDemoDelegate";
        if (!harness.launch(options)) return nullptr;
        return std::dynamic_pointer_cast<RenderDemoDelegate>(
            UIApplication::sharedApplication()->delegate());
    }

    // A window at two pixels a point; null (a failure recorded) when none opens.
    static std::unique_ptr<DesktopWindow> openAtTwice() {
        std::string why;
        auto window = DesktopWindow::open("test", &why, 2.0);
        if (!window) ADD_FAILURE() << why;
        return window;
    }

    AppHarness harness;
    static XvfbDisplay* xvfb;
    static bool usable;
};

XvfbDisplay* DesktopWindowTest::xvfb = nullptr;
bool DesktopWindowTest::usable = false;

TEST_F(DesktopWindowTest, OpensAtThePhonesPixelsAndTakesClicksDragsAndTyping) {
    auto demo = launchDemo();
    ASSERT_TRUE(demo);
    auto window = openAtTwice();
    ASSERT_TRUE(window);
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

    // Press, move and release over the list scrolls it by the distance moved; the content
    // follows the pointer while the button is held. The list lies under the keyboard, which
    // goes first.
    demo->screen->nameField->resignFirstResponder();
    int x = static_cast<int>(160 * window->scale());
    push(SDL_MOUSEBUTTONDOWN, x, static_cast<int>(380 * window->scale()));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.state = SDL_BUTTON_LMASK;
    motion.motion.x = x;
    motion.motion.y = static_cast<int>(330 * window->scale());
    SDL_PushEvent(&motion);
    EXPECT_TRUE(window->pumpEvents());
    EXPECT_NEAR(demo->screen->list->contentOffset().y, 50, 1e-9);
    EXPECT_TRUE(demo->screen->list->isDragging());
    push(SDL_MOUSEBUTTONUP, x, static_cast<int>(320 * window->scale()));
    EXPECT_TRUE(window->pumpEvents());
    EXPECT_NEAR(demo->screen->list->contentOffset().y, 60, 1e-9);
    EXPECT_FALSE(demo->screen->list->isDragging());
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

TEST_F(DesktopWindowTest, ClicksOnTheDrawnKeysTypeIntoTheField) {
    auto demo = launchDemo();
    ASSERT_TRUE(demo);
    auto window = openAtTwice();
    ASSERT_TRUE(window);
    // A click at a point of the picture, then the key with the text or action.
    auto clickAt = [&](CGPoint p) {
        click(*window, p.x, p.y);
        window->pumpEvents();
    };
    auto clickKey = [&](KeyboardLayout::Action action, const std::string& text = "") {
        if (auto middle = middleOfKey(action, text))
            clickAt(*middle);
        else
            ADD_FAILURE() << "no key " << text;
    };
    using Action = KeyboardLayout::Action;
    auto field = demo->screen->nameField;
    clickAt({100, 188});
    ASSERT_TRUE(field->isFirstResponder());
    for (char c : std::string("li")) clickKey(Action::Character, std::string(1, c));
    clickKey(Action::SwitchLayer);
    for (char c : std::string("42")) clickKey(Action::Character, std::string(1, c));
    clickKey(Action::Delete);
    EXPECT_EQ(field->text(), "li4");
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_EQ(demo->screen->taps, 0);

    // The picture shows the digit layer: a key's cap is white, the panel between keys grey.
    Bitmap picture =
        ScreenRenderer::render(UIApplication::sharedApplication()->keyWindow().get(), 1.0);
    auto pixel = [&](double x, double y) {
        return picture
            .rgba[(static_cast<std::size_t>(y) * picture.width + static_cast<std::size_t>(x)) * 4];
    };
    for (const auto& key : Keyboard::keys()) {
        if (key.text != "1") continue;
        EXPECT_EQ(pixel(key.frame.minX() + 3, key.frame.maxY() - 3), 255);
        EXPECT_LT(pixel(key.frame.minX() - 3, key.frame.midY()), 230);
    }

    // Physical typing still goes in beside the drawn keys.
    type("雷");
    window->pumpEvents();
    EXPECT_EQ(field->text(), "li4雷");
}

// What the X server says of the window itself (shown, exposed) is dropped, so that the frames
// counted are those that the screen's changes and the test's input call for.
void settle() {
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
}

int wakeEvents() {
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_USEREVENT, SDL_LASTEVENT);
}

// A window over the launched screen at scale 1, its first frame drawn and what the server
// said of it taken; null (a failure recorded) when none opens.
std::unique_ptr<DesktopWindow> openDrawn() {
    std::string why;
    auto window = DesktopWindow::open("test", &why, 1.0);
    if (!window) {
        ADD_FAILURE() << why;
        return nullptr;
    }
    window->redraw();
    settle();
    window->turn(0);
    return window;
}

// A spinner turning on the view, right of its middle.
std::shared_ptr<UIActivityIndicatorView> startSpinner(UIView& view) {
    auto spinner = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::Gray);
    spinner->setCenter({250, 120});
    view.addSubview(spinner);
    spinner->startAnimating();
    return spinner;
}

TEST_F(DesktopWindowTest, AStillScreenDrawsNoFrameWhileTimersThatChangeNothingRun) {
    auto demo = launchDemo();
    ASSERT_TRUE(demo);
    auto window = openDrawn();
    ASSERT_TRUE(window);
    const int drawn = window->framesRendered();
    EXPECT_EQ(window->waitMillis(), -1) << "nothing is due: the window sleeps until an event";

    // A timer that sets what is already shown, and one that touches nothing.
    int ticks = 0;
    auto same = Timer::scheduled(0.5, true, [&](Timer&) {
        demo->screen->stateLab->setText("未开始");
        ++ticks;
    });
    auto idle = Timer::scheduled(0.25, true, [](Timer&) {});
    EXPECT_EQ(window->waitMillis(), 250) << "it wakes for the next timer, not at a frame rate";
    for (int i = 0; i < 20; ++i) {
        harness.advance(0.25);
        settle();
        window->turn(0);
    }
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(window->framesRendered(), drawn);

    // A timer that changes a label brings one frame a change.
    int count = 0;
    auto counting = Timer::scheduled(
        1, true, [&](Timer&) { demo->screen->stateLab->setText(std::to_string(++count)); });
    for (int i = 0; i < 3; ++i) {
        harness.advance(1);
        settle();
        window->turn(0);
    }
    EXPECT_EQ(window->framesRendered(), drawn + 3);
    for (auto* timer : {&same, &idle, &counting}) (*timer)->invalidate();
    EXPECT_EQ(window->waitMillis(), -1);

    // A click where it changes nothing draws nothing, nor does the pointer moving over the
    // window without a button held.
    click(*window, 300, 250);
    settle();
    window->turn(0);
    EXPECT_EQ(window->framesRendered(), drawn + 3);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 10;
    motion.motion.y = 10;
    SDL_PushEvent(&motion);
    window->turn(0);
    EXPECT_EQ(window->framesRendered(), drawn + 3);
}

TEST_F(DesktopWindowTest, ASpinnerOnTheScreenIsDrawnAtItsStepsUntilItStops) {
    auto demo = launchDemo();
    ASSERT_TRUE(demo);
    auto window = openDrawn();
    ASSERT_TRUE(window);
    auto spinner = startSpinner(*demo->screen->view());
    window->turn(0);
    const int drawn = window->framesRendered();
    EXPECT_GT(window->waitMillis(), 0);
    EXPECT_LE(window->waitMillis(), 84) << "the next of its twelve steps a second";

    for (int i = 0; i < 12; ++i) {
        harness.advance(1.0 / 12);
        settle();
        window->turn(0);
    }
    EXPECT_EQ(window->framesRendered(), drawn + 12);

    spinner->stopAnimating();
    settle();
    window->turn(0);
    EXPECT_EQ(window->framesRendered(), drawn + 13) << "once more, without it";
    EXPECT_EQ(window->waitMillis(), -1);
}

// Whether the window's own pixels show the picture (the alpha byte aside).
bool windowShows(const DesktopWindow& window) {
    SDL_Surface* shown = SDL_GetWindowSurface(window.sdlWindow());
    cairo_surface_t* picture = window.picture();
    if (!shown || !picture) return false;
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(shown, SDL_PIXELFORMAT_RGB888, 0);
    bool same = pixels && pixels->w == cairo_image_surface_get_width(picture) &&
                pixels->h == cairo_image_surface_get_height(picture);
    for (int y = 0; same && y < pixels->h; ++y) {
        auto* a = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) +
                                                  y * pixels->pitch);
        auto* b = reinterpret_cast<const Uint32*>(cairo_image_surface_get_data(picture) +
                                                  y * cairo_image_surface_get_stride(picture));
        for (int x = 0; same && x < pixels->w; ++x) same = ((a[x] ^ b[x]) & 0xFFFFFF) == 0;
    }
    SDL_FreeSurface(pixels);
    return same;
}

// Frames drawn from the marked areas and the moving parts show what a whole frame shows, and
// the window shows them.
TEST_F(DesktopWindowTest, WhatTheWindowShowsAfterEachChangeIsWhatAWholeFrameDraws) {
    auto demo = launchDemo();
    ASSERT_TRUE(demo);
    auto window = openDrawn();
    ASSERT_TRUE(window);
    auto spinner = startSpinner(*demo->screen->view());
    auto shadowed = std::make_shared<UIView>(CGRectMake(30, 300, 60, 40));
    shadowed->setBackgroundColor(UIColor::redColor());
    shadowed->layer().shadowOpacity = 0.5;
    shadowed->layer().shadowRadius = 3;
    demo->screen->view()->addSubview(shadowed);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        demo->screen->stateLab->setText("第" + std::to_string(i) + "轮");
        shadowed->setCenter({60.0 + 20 * i, 320});
        if (i == 4) shadowed->setHidden(true);
        harness.advance(1.0 / 12);
        settle();
        window->turn(0);
        ASSERT_NE(window->picture(), nullptr);
        cairo_surface_t* whole =
            ScreenRenderer::renderSurface(harness.window().get(), window->scale());
        EXPECT_TRUE(ScreenRenderer::samePixels(window->picture(), whole));
        EXPECT_TRUE(windowShows(*window));
        cairo_surface_destroy(whole);
    }
    spinner->stopAnimating();
}

// A turn of the status bar turns the window, and its new pixels show the turned picture; so
// does the turn back.
TEST_F(DesktopWindowTest, TheWindowTurnsWithTheScreenAndShowsTheTurnedPicture) {
    auto demo = launchDemo();
    ASSERT_TRUE(demo);
    auto window = openDrawn();
    ASSERT_TRUE(window);
    const int width = window->pixelWidth(), height = window->pixelHeight();
    auto application = UIApplication::sharedApplication();
    for (auto orientation :
         {UIInterfaceOrientation::LandscapeRight, UIInterfaceOrientation::Portrait}) {
        const bool turned = orientation != UIInterfaceOrientation::Portrait;
        application->setStatusBarOrientation(orientation);
        for (int i = 0; i < 3; ++i) window->turn(0);
        int w = 0, h = 0;
        SDL_GetWindowSize(window->sdlWindow(), &w, &h);
        EXPECT_EQ(w, turned ? height : width);
        EXPECT_EQ(h, turned ? width : height);
        EXPECT_EQ(window->pixelWidth(), w);
        EXPECT_TRUE(windowShows(*window)) << (turned ? "turned" : "back upright");
    }
}

TEST_F(DesktopWindowTest, WorkPostedFromAnotherThreadWakesTheWindowOnce) {
    ASSERT_TRUE(launchDemo());
    auto window = openDrawn();
    ASSERT_TRUE(window);
    ASSERT_EQ(wakeEvents(), 0);

    int ran = 0;
    std::thread worker([&] {
        RunLoop::main().post([&] { ++ran; });
        RunLoop::main().post([&] { ++ran; });
    });
    worker.join();
    EXPECT_EQ(wakeEvents(), 1) << "one wake-up while one is on its way";
    window->turn(5000);  // returns at once: the wake-up is waiting
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(wakeEvents(), 0);

    std::thread again([&] { RunLoop::main().post([&] { ++ran; }); });
    again.join();
    EXPECT_EQ(wakeEvents(), 1);
    window->turn(5000);
    EXPECT_EQ(ran, 3);

    // Work from the window's own thread is taken before it sleeps, with no wake-up.
    RunLoop::main().post([&] { ++ran; });
    EXPECT_EQ(wakeEvents(), 0);
    EXPECT_EQ(window->waitMillis(), 0);
    window->turn(5000);
    EXPECT_EQ(ran, 4);

    // Asleep with nothing due, the window wakes for a post from another thread; without the
    // wake-up it would sleep out its bound.
    EXPECT_EQ(window->waitMillis(), -1);
    std::atomic<bool> sleeping{false};
    std::thread poster([&] {
        while (!sleeping) std::this_thread::yield();
        RunLoop::main().post([&] { ++ran; });
    });
    const auto start = std::chrono::steady_clock::now();
    const auto bound = std::chrono::seconds(8);
    sleeping = true;
    while (ran < 5 && std::chrono::steady_clock::now() - start < bound) window->turn(8000);
    poster.join();
    EXPECT_EQ(ran, 5);
    EXPECT_LT(std::chrono::steady_clock::now() - start, bound / 2);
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
