#pragma once

#include <string>

#include "platform/render/RenderModule.h"

// The drawing layer, loaded by the first part of a run that draws (a screenshot, or a window's
// fonts and first frame), so that a run drawing nothing never loads it.
class DrawingLibrary {
  public:
    // Loaded once, by whichever thread asks first; nullptr when it cannot be, why says why.
    static const DrawingLibrary* shared(std::string* why = nullptr);

    decltype(&qwjdsRenderInstallTextMetrics) installTextMetrics = nullptr;
    decltype(&qwjdsRenderScreenshot) screenshot = nullptr;
    decltype(&qwjdsRenderPrepareFirstFrame) prepareFirstFrame = nullptr;

    // Fills the table; false with why when the library or one of its entries is missing.
    bool load(std::string& why);
};
