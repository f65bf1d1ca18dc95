#pragma once

#include <filesystem>

// Appends one line to a log file when the process dies of a fatal signal or an uncaught
// exception, then lets the death go on as it would have (earlier handlers are chained).
// Nothing is sent anywhere.
class CrashReporter {
  public:
    // Installs the handlers, or moves them to another log file when already installed. A path
    // longer than 4095 bytes is not taken.
    static void install(const std::filesystem::path& log);
    // Puts back the handlers that were there before install().
    static void uninstall();
    static bool isInstalled();
};
