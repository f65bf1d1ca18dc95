#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "standin/Fault.h"
#include "standin/StandinSettings.h"

// The stand-in's command line:
//   qwjds-standin [--port N] [--settings FILE] [--write-settings FILE] [--log FILE]
//                 [--data DIR] [--store-version V] [--fault METHOD=FAULT]...
// The options override what the settings file says.
struct CommandLine {
    std::optional<int> port;
    std::optional<std::filesystem::path> settingsFile;
    std::optional<std::filesystem::path> writeSettingsFile;
    std::optional<std::filesystem::path> logFile;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::string> storeVersion;
    std::vector<std::pair<std::string, Fault>> faults;
    bool help = false;

    static const char* usage();
    // The arguments after the program name. False, with the reason, on an unknown option, a
    // missing or bad value.
    static bool parse(const std::vector<std::string>& args, CommandLine& into, std::string& error);
    // The settings file, if any, then the options over it.
    bool settings(StandinSettings& into, std::string& error) const;
};
