#pragma once

#include <vector>

#include "platform/render/ViewRenderer.h"

typedef struct _cairo_surface cairo_surface_t;
class UIView;

// The window's first picture, drawn while the window library is still loading: the screen is
// ready before the window, and the first frame only has to be shown.
class FirstFrame {
  public:
    // Draws the screen from this root at this scale and keeps the picture, with the count of
    // display changes.
    static void prepare(const UIView* root, double scale);
    // The kept picture, when it is of this root at this scale and nothing the screen shows
    // has changed since; the caller owns it, and changesAt (when given) gets the time its
    // moving parts move on and moving where they are (see ScreenRenderer::renderSurface).
    // nullptr otherwise, and nothing is kept after.
    static cairo_surface_t* take(const UIView* root, double scale, double* changesAt = nullptr,
                                 std::vector<MovingPart>* moving = nullptr);
};
