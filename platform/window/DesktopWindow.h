#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/Geometry.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;
typedef struct _cairo_surface cairo_surface_t;
class Timer;
class UIView;
class UIWindow;

// The phone's screen on a desktop: an SDL window the size of the screen times its scale that
// shows the key window and the panels above it, and hands mouse and keyboard input to it as a
// person's touches and typing. Mouse press and release without movement is a tap; with
// movement it is a drag, delivered on release (so that paging settles on one page); text
// (input methods included) and backspace go to the first responder.
class DesktopWindow {
  public:
    // Opens the window; nothing when no display can be opened (why says why).
    static std::unique_ptr<DesktopWindow> open(const std::string& title,
                                               std::string* why = nullptr);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Handles every pending event; false once the window was closed.
    bool pumpEvents();
    // One event, as SDL delivered it.
    void handle(const SDL_Event& event);
    bool isClosed() const { return closed_; }
    // Draws the screen and shows it when the picture changed; whether it changed.
    bool redraw();
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    double scale() const { return scale_; }

    // Pumps events and redraws from a repeating timer on the main run loop (about 60 times a
    // second); the run loop stops when the window is closed.
    void attachToMainRunLoop();

    // Before the launch of a program that will draw: the screens are laid out with the
    // metrics of the fonts they are drawn with (not with "--no-window").
    static void prepare(const std::vector<std::string>& arguments);
    // The main run loop with a window, until the window is closed; with "--no-window" among
    // the arguments, or without a display (after saying so), the run loop alone.
    static void runMainLoop(const std::vector<std::string>& arguments);

  private:
    DesktopWindow() = default;
    std::shared_ptr<UIWindow> keyWindow() const;
    void press(CGPoint point);
    void move(CGPoint point);
    void release(CGPoint point);
    void typeText(const std::string& text);
    void pressKey(int key);
    CGPoint pointOf(int x, int y) const;
    void placeInputMethod();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    cairo_surface_t* frame_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    double scale_ = 2;
    bool closed_ = false;
    bool exposed_ = true;
    // What the last frame was drawn after: the run loop's work count, and whether input came.
    std::uint64_t drawnAtWork_ = 0;
    bool eventsSinceDrawn_ = false;
    std::vector<unsigned char> shown_;
    std::shared_ptr<Timer> timer_;
    // The touch in progress.
    std::optional<CGPoint> start_;
    bool dragging_ = false;
    std::weak_ptr<UIView> pressed_;
    // The text input the input method was last placed at (compared only, never followed).
    const UIView* placedFor_ = nullptr;
};
