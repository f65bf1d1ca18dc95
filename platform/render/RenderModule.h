#pragma once

class UIView;

// The entry points of the drawing library, looked up by name once it is loaded: a run that
// draws nothing (a script without screenshots) never loads it, nor cairo, pango and the font
// and X libraries beneath them.
extern "C" {
// Makes UIFont measure with the fonts the screens are drawn with.
void qwjdsRenderInstallTextMetrics();
// The key window as a PNG file; false when it cannot be written.
bool qwjdsRenderScreenshot(const char* path);
// Draws the window's first frame ahead of the window (see FirstFrame).
void qwjdsRenderPrepareFirstFrame(const UIView* root, double scale);
}

constexpr const char* kRenderLibrary = "libplatform_render.so";
