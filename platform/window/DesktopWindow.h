#pragma once

#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/ViewRenderer.h"
#include "platform/uikit/Geometry.h"

struct SDL_Window;
union SDL_Event;
typedef struct _cairo_surface cairo_surface_t;
class UIView;
class UIWindow;

// The phone's screen on a desktop: an SDL window the size of the screen as presented (turned
// upright while the status bar is landscape) times a scale that fits the display, showing the
// key window and the panels above it, and handing mouse and keyboard input to it as a
// person's touches and typing, mapped back through the scale and the turn. Mouse press and
// release without movement is a tap; with movement it is a drag that the content follows
// while the pointer moves and that ends on release (where paging settles on one page); text
// (input methods included) and backspace go to the first responder.
//
// The window drives the main run loop itself and sleeps in between: until an event, the next
// timer, work posted from another thread or the next step of a moving picture. It draws only
// what changed of what the screen shows (the areas the views marked, the moving parts whose
// step came), and shows the picture again when uncovered.
class DesktopWindow {
  public:
    // Opens the window at the given scale, or at the one that fits the display when none is
    // given; nothing when no display can be opened (why says why).
    static std::unique_ptr<DesktopWindow> open(const std::string& title, std::string* why = nullptr,
                                               std::optional<double> scale = std::nullopt);
    // Connects to the display (SDL's video), once; open() does it when nothing did before.
    // The launcher calls it on the thread that loads the window library, so that SDL's start
    // runs beside the client's launch. False, with why, when no display can be reached.
    static bool startVideo(std::string* why = nullptr);
    // The phone's scale (2) when the picture fits the display's height at it, else the
    // largest smaller step that fits (at least 0.5).
    static double fittingScale(double pictureHeight, double displayHeight);
    // The value of "--scale N" among the arguments, when it is a usable one.
    static std::optional<double> scaleArgument(const std::vector<std::string>& arguments);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Handles every pending event; false once the window was closed.
    bool pumpEvents();
    // One event, as SDL delivered it.
    void handle(const SDL_Event& event);
    bool isClosed() const { return closed_; }
    // Draws what changed of the screen (all of it the first time, after a turn or when the
    // whole screen was marked; else only the marked areas and the moving parts due) and
    // uploads and shows only that; whether anything was drawn.
    bool redraw();
    // Whether a frame is due: the screen changed since the last one, the window was uncovered,
    // input came, or a moving picture reached its next step.
    bool needsFrame() const;
    // How long the window may sleep: 0 while something is ready, -1 while nothing is due.
    int waitMillis() const;
    // One turn: sleeps as waitMillis() says but no longer than the bound (-1: no bound),
    // handles the events, runs the run loop's ready work, then draws when a frame is due.
    void turn(int boundMillis);
    // The picture on show, as drawn (null before the first frame).
    cairo_surface_t* picture() const { return shown_; }
    // The SDL window, whose own pixels show the picture.
    SDL_Window* sdlWindow() const { return window_; }
    // The frames drawn so far, shown or not.
    int framesRendered() const { return framesRendered_; }
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    double scale() const { return scale_; }

    // Turns until the window is closed (which stops the run loop) or the run loop is stopped.
    // While the window is open, work posted from other threads wakes its sleep.
    void runUntilClosed();

    // The main run loop with a window, until the window is closed; with "--no-window" among
    // the arguments, or without a display (after saying so), the run loop alone.
    static void runMainLoop(const std::vector<std::string>& arguments);

  private:
    DesktopWindow() = default;
    std::shared_ptr<UIWindow> keyWindow() const;
    void press(CGPoint point);
    void move(CGPoint point);
    void release(CGPoint point, CGPoint presented);
    void typeText(const std::string& text);
    void pressKey(int key);
    // A pixel of the window as a point of the screen, where touches go.
    CGPoint pointOf(int x, int y) const;
    // The same as a point of the picture (for the panels drawn upright over it).
    CGPoint presentedPointOf(int x, int y) const;
    void placeInputMethod();
    // Follows a change of the picture's size (a turn) with the window.
    void fitPicture();
    // Sleeps until an event or the time (-1: no limit); whether one came (into event).
    bool waitForEvent(int millis, SDL_Event& event);
    // Says how long a turn's work took, when asked to (QWJDS_REPORT_TURNS) and it took 1 ms
    // or more.
    void reportTurn(std::chrono::steady_clock::time_point start) const;
    void drawWhole(const UIWindow* window);
    // Shows the picture: these areas of it (pixels), or all of it when none are given.
    void present(const std::vector<CGRect>& areas);
    void drawAreas(const UIWindow* window, const std::vector<CGRect>& areas);
    // Moves the areas of the moving parts whose time has come into the areas to draw.
    void takeDueMoving(std::vector<CGRect>& areas);
    // Forgets the moving parts within the areas drawn, keeps those found there, and the
    // earliest time among them.
    void keepMoving(const std::vector<CGRect>& areas, const std::vector<MovingPart>& found);

    SDL_Window* window_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    double scale_ = 2;
    bool closed_ = false;
    bool exposed_ = true;
    // What the last frame was drawn after: the count of display changes, whether input came
    // since, and when (run-loop time) a moving picture in it moves on.
    std::uint64_t drawnAtChange_ = 0;
    bool inputSinceDrawn_ = false;
    double movesAt_ = std::numeric_limits<double>::infinity();
    int framesRendered_ = 0;
    // The picture on show; each frame draws what changed over it.
    cairo_surface_t* shown_ = nullptr;
    // Where and when the moving parts of the picture move on.
    std::vector<MovingPart> moving_;
    // The touch in progress.
    std::optional<CGPoint> start_;
    bool dragging_ = false;
    std::weak_ptr<UIView> pressed_;
    // The view that follows the drag under way.
    std::weak_ptr<UIView> dragged_;
    // The text input the input method was last placed at (compared only, never followed).
    const UIView* placedFor_ = nullptr;
};
