#pragma once

// The entry points of the window library, looked up by name once the launcher has loaded it:
// a run that opens no window never loads the library, nor the windowing and GL libraries
// beneath it. Each takes the program's arguments as argc and argv.
extern "C" {
using WindowEntry = void (*)(int argc, const char* const* argv);
void qwjdsWindowRunMainLoop(int argc, const char* const* argv);
// Connects to the display ahead of the run, on the loading thread, beside the launch.
void qwjdsWindowStartVideo(int argc, const char* const* argv);
}

constexpr const char* kWindowLibrary = "libplatform_window.so";
constexpr const char* kWindowRunMainLoop = "qwjdsWindowRunMainLoop";
constexpr const char* kWindowStartVideo = "qwjdsWindowStartVideo";
