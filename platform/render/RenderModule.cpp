/*
 * Forwards each plain C entry point to the class that does the work, so a caller needs the
 * function names alone.
 */
#include "platform/render/RenderModule.h"

#include "platform/render/FirstFrame.h"
#include "platform/render/FontBook.h"
#include "platform/render/ScreenRenderer.h"

void qwjdsRenderInstallTextMetrics() {
    FontBook::installAsTextMetrics();
}

bool qwjdsRenderScreenshot(const char* path) {
    return ScreenRenderer::screenshot(path);
}

void qwjdsRenderPrepareFirstFrame(const UIView* root, double scale) {
    FirstFrame::prepare(root, scale);
}
