/*
 * Forwards two C entry points to DesktopWindow; the main loop gets its arguments copied into
 * strings first.
 */
#include "platform/window/WindowModule.h"

#include <string>
#include <vector>

#include "platform/window/DesktopWindow.h"

void qwjdsWindowRunMainLoop(int argc, const char* const* argv) {
    std::vector<std::string> arguments(argv, argv + argc);
    DesktopWindow::runMainLoop(arguments);
}

void qwjdsWindowStartVideo(int, const char* const*) {
    DesktopWindow::startVideo();
}
