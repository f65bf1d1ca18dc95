#include "platform/window/DesktopWindow.h"

#include <SDL2/SDL.h>
#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/foundation/NumberText.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/FirstFrame.h"
#include "platform/render/FontBook.h"
#include "platform/render/PanelLayout.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/uikit/AlertPanel.h"
#include "platform/uikit/DisplayChanges.h"
#include "platform/uikit/Keyboard.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIResponder.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "platform/window/BrowserOpener.h"

namespace {

// The pixel rectangle of an area of the frame (areas are in whole pixels).
SDL_Rect sdlRect(const CGRect& a) {
    return {static_cast<int>(a.minX()), static_cast<int>(a.minY()), static_cast<int>(a.size.width),
            static_cast<int>(a.size.height)};
}

// Movement beyond this many points turns a touch into a drag.
constexpr double kDragSlop = 6;
// A moving picture's step counts as reached this close before it: steps summed from fractions
// of a second fall a hair short.
constexpr double kStepTolerance = 1e-6;
// The longest sleep asked of SDL at once; nothing is lost by waking then.
constexpr double kLongestWaitSeconds = 3600;

// The event that wakes the window's sleep when another thread posts work to the run loop;
// while one is on its way, further posts send none.
std::atomic<bool> wakePending{false};

Uint32 wakeEventType() {
    static const Uint32 type = [] {
        Uint32 registered = SDL_RegisterEvents(1);
        return registered == static_cast<Uint32>(-1) ? Uint32{SDL_USEREVENT} : registered;
    }();
    return type;
}

// Called on the posting thread; SDL_PushEvent may be.
void wakeWindow() {
    if (wakePending.exchange(true)) return;
    SDL_Event event{};
    event.type = wakeEventType();
    SDL_PushEvent(&event);
}

// Events that are a person's input; a frame follows them even when no view changed.
bool isInput(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_TEXTINPUT:
        case SDL_KEYDOWN:
            return true;
        default:
            return false;
    }
}

std::shared_ptr<AlertPanel> topPanel() {
    auto panels = AlertPanel::visiblePanels();
    return panels.empty() ? nullptr : panels.back();
}

}  // namespace

double DesktopWindow::fittingScale(double pictureHeight, double displayHeight) {
    for (double scale : {2.0, 1.75, 1.5, 1.25, 1.0, 0.75}) {
        if (pictureHeight * scale <= displayHeight) return scale;
    }
    return 0.5;
}

std::optional<double> DesktopWindow::scaleArgument(const std::vector<std::string>& arguments) {
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] != "--scale") continue;
        auto value = NumberText::parse(arguments[i + 1]);
        if (value && *value >= 0.25 && *value <= 4) return value;
    }
    return std::nullopt;
}

namespace {

// Whether SDL's video was started and not yet quit, and why it failed when it did.
struct Video {
    std::mutex mutex;
    bool started = false;
    std::string failure;
};

Video& video() {
    static Video kept;
    return kept;
}

}  // namespace

bool DesktopWindow::startVideo(std::string* why) {
    Video& v = video();
    std::lock_guard lock(v.mutex);
    if (!v.started) {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // Each frame is drawn by cairo and only copied into the window's own pixels, which
        // needs no GL: no renderer backs them, so neither the GL driver nor a window made
        // again for GL is waited for.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        v.started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        v.failure = v.started ? "" : SDL_GetError();
    }
    if (!v.started && why) *why = v.failure;
    return v.started;
}

std::unique_ptr<DesktopWindow> DesktopWindow::open(const std::string& title, std::string* why,
                                                   std::optional<double> scale) {
    if (!startVideo(why)) return nullptr;
    std::unique_ptr<DesktopWindow> w(new DesktopWindow());
    CGSize picture = ScreenRenderer::presentedSize();
    // The taller of the two ways the picture stands has to fit.
    double tallest = std::max(picture.width, picture.height);
    SDL_Rect usable{};
    if (scale) {
        w->scale_ = *scale;
    } else if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        w->scale_ = fittingScale(tallest, usable.h);
    } else {
        w->scale_ = UIScreen::mainScreen()->scale();
    }
    w->width_ = static_cast<int>(std::lround(picture.width * w->scale_));
    w->height_ = static_cast<int>(std::lround(picture.height * w->scale_));
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  w->width_, w->height_, SDL_WINDOW_SHOWN);
    if (!w->window_ || !SDL_GetWindowSurface(w->window_)) {
        if (why) *why = SDL_GetError();
        return nullptr;
    }
    // The window draws with the fonts it measures with.
    FontBook::installAsTextMetrics();
    SDL_StartTextInput();
    wakeEventType();
    wakePending = false;
    // While the window is open, work from other threads wakes its sleep.
    RunLoop::main().setWaker(wakeWindow);
    return w;
}

DesktopWindow::~DesktopWindow() {
    RunLoop::main().setWaker(nullptr);
    if (shown_) cairo_surface_destroy(shown_);
    SDL_StopTextInput();
    if (window_) SDL_DestroyWindow(window_);
    Video& v = video();
    std::lock_guard lock(v.mutex);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    v.started = false;
}

std::shared_ptr<UIWindow> DesktopWindow::keyWindow() const {
    return UIApplication::sharedApplication()->keyWindow();
}

CGPoint DesktopWindow::presentedPointOf(int x, int y) const {
    return {x / scale_, y / scale_};
}

CGPoint DesktopWindow::pointOf(int x, int y) const {
    return ScreenRenderer::screenPointOf(presentedPointOf(x, y));
}

bool DesktopWindow::pumpEvents() {
    SDL_Event event;
    while (!closed_ && SDL_PollEvent(&event)) handle(event);
    return !closed_;
}

void DesktopWindow::handle(const SDL_Event& event) {
    if (isInput(event)) inputSinceDrawn_ = true;
    switch (event.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
            // A new size gives the window new pixels, which hold nothing yet.
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SHOWN ||
                event.window.event == SDL_WINDOWEVENT_RESTORED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                exposed_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                press(pointOf(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.state & SDL_BUTTON_LMASK)
                move(pointOf(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                release(pointOf(event.button.x, event.button.y),
                        presentedPointOf(event.button.x, event.button.y));
            break;
        case SDL_TEXTINPUT:
            typeText(event.text.text);
            break;
        case SDL_KEYDOWN:
            pressKey(event.key.keysym.sym);
            break;
        default:
            break;
    }
}

void DesktopWindow::press(CGPoint point) {
    start_ = point;
    dragging_ = false;
    pressed_.reset();
    dragged_.reset();
    if (topPanel()) return;
    auto window = keyWindow();
    if (!window || Keyboard::coversWindowPoint(point)) return;
    auto hit = window->hitTest(point);
    // A button shows its pressed state while held.
    if (auto* button = dynamic_cast<UIButton*>(hit.get())) {
        button->setHighlighted(true);
        pressed_ = hit;
    }
}

void DesktopWindow::move(CGPoint point) {
    if (!start_) return;
    CGPoint moved{point.x - start_->x, point.y - start_->y};
    if (dragging_) {
        auto window = keyWindow();
        if (auto view = dragged_.lock(); view && window) window->moveDrag(view, moved);
        return;
    }
    if (std::hypot(moved.x, moved.y) < kDragSlop) return;
    dragging_ = true;
    if (auto view = pressed_.lock()) {
        if (auto* button = dynamic_cast<UIButton*>(view.get())) button->setHighlighted(false);
    }
    if (topPanel()) return;
    auto window = keyWindow();
    if (!window) return;
    // The content follows from the first movement on.
    if (auto view = window->beginDrag(*start_, moved)) {
        dragged_ = view;
        window->moveDrag(view, moved);
    }
}

void DesktopWindow::release(CGPoint point, CGPoint presented) {
    if (!start_) return;
    CGPoint start = *start_;
    start_.reset();
    if (auto view = pressed_.lock()) {
        if (auto* button = dynamic_cast<UIButton*>(view.get())) button->setHighlighted(false);
    }
    if (auto panel = topPanel()) {
        // Alerts and sheets take every touch while they are up.
        int index = PanelLayout::of(*panel, ScreenRenderer::presentedSize()).buttonAt(presented);
        if (!dragging_ && index >= 0) panel->clickButtonAtIndex(index);
        return;
    }
    if (dragging_) {
        auto window = keyWindow();
        if (auto view = dragged_.lock(); view && window) {
            window->moveDrag(view, {point.x - start.x, point.y - start.y});
            view->endDrag();
        }
        dragged_.reset();
        return;
    }
    if (auto window = keyWindow()) window->sendTap(point);
}

void DesktopWindow::typeText(const std::string& text) {
    Keyboard::typeText(text);
}

void DesktopWindow::pressKey(int key) {
    if (key == SDLK_BACKSPACE) Keyboard::deleteBackward();
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) Keyboard::pressReturn();
}

void DesktopWindow::placeInputMethod() {
    auto* view = dynamic_cast<UIView*>(UIResponder::currentFirstResponder().get());
    if (!view || view == placedFor_) return;
    placedFor_ = view;
    // The input method's candidates open beside the text being edited.
    CGRect r = ScreenRenderer::presentedRectOf(view->convertRectToView(view->bounds(), nullptr));
    SDL_Rect rect{static_cast<int>(r.minX() * scale_), static_cast<int>(r.minY() * scale_),
                  static_cast<int>(r.size.width * scale_),
                  static_cast<int>(r.size.height * scale_)};
    SDL_SetTextInputRect(&rect);
}

void DesktopWindow::fitPicture() {
    CGSize picture = ScreenRenderer::presentedSize();
    int width = static_cast<int>(std::lround(picture.width * scale_));
    int height = static_cast<int>(std::lround(picture.height * scale_));
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    SDL_SetWindowSize(window_, width, height);
    if (shown_) cairo_surface_destroy(shown_);
    shown_ = nullptr;
    exposed_ = true;
}

void DesktopWindow::takeDueMoving(std::vector<CGRect>& areas) {
    const double now = RunLoop::main().now() + kStepTolerance;
    std::erase_if(moving_, [&](const MovingPart& part) {
        if (part.time > now) return false;
        areas.push_back(part.area);
        return true;
    });
}

void DesktopWindow::keepMoving(const std::vector<CGRect>& areas,
                               const std::vector<MovingPart>& found) {
    // Drawn again: each reported itself anew if it still moves.
    std::erase_if(moving_, [&](const MovingPart& part) {
        return std::any_of(areas.begin(), areas.end(),
                           [&](const CGRect& a) { return a.intersects(part.area); });
    });
    moving_.insert(moving_.end(), found.begin(), found.end());
    movesAt_ = std::numeric_limits<double>::infinity();
    for (const auto& part : moving_) movesAt_ = std::min(movesAt_, part.time);
}

void DesktopWindow::drawWhole(const UIWindow* window) {
    // The first picture may have been drawn before the window.
    std::vector<MovingPart> found;
    cairo_surface_t* prepared =
        framesRendered_ ? nullptr : FirstFrame::take(window, scale_, nullptr, &found);
    shown_ = prepared ? prepared
                      : ScreenRenderer::renderSurface(window, scale_, shown_, nullptr, &found);
    moving_.clear();
    keepMoving({}, found);
}

void DesktopWindow::drawAreas(const UIWindow* window, const std::vector<CGRect>& areas) {
    std::vector<MovingPart> found;
    ScreenRenderer::renderAreas(window, scale_, shown_, areas, &found);
    keepMoving(areas, found);
}

void DesktopWindow::present(const std::vector<CGRect>& areas) {
    exposed_ = false;
    // The window's pixels stay between frames: only what changed is copied and shown.
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target || !shown_) return;
    // The picture is opaque: its bytes read as X11's own 32-bit pixels, which are then
    // copied row by row rather than converted (and converted where the window's differ).
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        cairo_image_surface_get_data(shown_), cairo_image_surface_get_width(shown_),
        cairo_image_surface_get_height(shown_), 32, cairo_image_surface_get_stride(shown_),
        SDL_PIXELFORMAT_RGB888);
    if (!source) return;
    std::vector<SDL_Rect> rects;
    for (const CGRect& a : areas) rects.push_back(sdlRect(a));
    if (rects.empty()) rects.push_back({0, 0, source->w, source->h});
    for (SDL_Rect rect : rects) {
        SDL_Rect to = rect;
        SDL_BlitSurface(source, &rect, target, &to);
    }
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

bool DesktopWindow::redraw() {
    inputSinceDrawn_ = false;
    placeInputMethod();
    fitPicture();
    auto window = keyWindow();
    DisplayChanges::Damage damage = DisplayChanges::take();
    std::vector<CGRect> areas = ScreenRenderer::pixelAreas(damage.areas, scale_);
    takeDueMoving(areas);
    const bool whole = !shown_ || damage.whole;
    if (whole)
        drawWhole(window.get());
    else if (!areas.empty())
        drawAreas(window.get(), areas);
    const bool drawn = whole || !areas.empty();
    if (drawn) ++framesRendered_;
    // Taken after drawing: what drawing itself touches is no change to show.
    drawnAtChange_ = DisplayChanges::count();
    DisplayChanges::take();
    if (drawn || exposed_) present(whole || exposed_ ? std::vector<CGRect>() : areas);
    return drawn;
}

bool DesktopWindow::needsFrame() const {
    return exposed_ || inputSinceDrawn_ || DisplayChanges::count() != drawnAtChange_ ||
           RunLoop::main().now() + kStepTolerance >= movesAt_;
}

int DesktopWindow::waitMillis() const {
    if (needsFrame()) return 0;
    RunLoop& loop = RunLoop::main();
    double wait = loop.secondsUntilReady();
    double moves = movesAt_ - loop.now();
    if (std::isfinite(moves) && (wait < 0 || moves < wait)) wait = moves;
    if (wait < 0) return -1;
    // Rounded up: waking before the due time would only turn for nothing.
    return static_cast<int>(std::ceil(std::min(wait, kLongestWaitSeconds) * 1000));
}

bool DesktopWindow::waitForEvent(int millis, SDL_Event& event) {
    bool got = false;
    if (millis == 0)
        got = SDL_PollEvent(&event) != 0;
    else if (millis < 0)
        got = SDL_WaitEvent(&event) != 0;
    else
        got = SDL_WaitEventTimeout(&event, millis) != 0;
    // Cleared before the ready work runs: a post after this sends a new wake-up.
    wakePending = false;
    return got;
}

void DesktopWindow::turn(int boundMillis) {
    int wait = waitMillis();
    if (boundMillis >= 0 && (wait < 0 || wait > boundMillis)) wait = boundMillis;
    SDL_Event first;
    const bool got = waitForEvent(wait, first);
    const auto start = std::chrono::steady_clock::now();
    if (got) handle(first);
    pumpEvents();
    if (closed_) return;
    RunLoop::main().runReadyWork();
    if (needsFrame()) redraw();
    reportTurn(start);
}

void DesktopWindow::reportTurn(std::chrono::steady_clock::time_point start) const {
    // For scripts/bench, which asks how long the main thread is kept from input at a time.
    static const bool reported = std::getenv("QWJDS_REPORT_TURNS") != nullptr;
    if (!reported) return;
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    if (took.count() < 1) return;
    std::fprintf(stderr, "turn %s ms\n", NumberText::format(took.count()).c_str());
    std::fflush(stderr);
}

void DesktopWindow::runUntilClosed() {
    RunLoop& loop = RunLoop::main();
    while (!closed_ && !loop.isStopped()) turn(-1);
    loop.stop();
}

namespace {
bool windowless(const std::vector<std::string>& arguments) {
    for (const auto& argument : arguments) {
        if (argument == "--no-window") return true;
    }
    return false;
}
}  // namespace

void DesktopWindow::runMainLoop(const std::vector<std::string>& arguments) {
    if (windowless(arguments)) {
        RunLoop::main().run();
        return;
    }
    std::string why;
    auto window = open("青梧竞答赛", &why, scaleArgument(arguments));
    if (!window) {
        std::fprintf(stderr, "no window (%s); running without one\n", why.c_str());
        RunLoop::main().run();
        return;
    }
    UIApplication::setWebOpener([](const std::string& url) { BrowserOpener::open(url); });
    window->redraw();
    // For scripts/bench, which times the first frame from the program's start.
    if (std::getenv("QWJDS_REPORT_FIRST_FRAME")) {
        std::fputs("first frame\n", stderr);
        std::fflush(stderr);
    }
    window->runUntilClosed();
    UIApplication::setWebOpener(nullptr);
}
