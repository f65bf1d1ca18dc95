#pragma once

#include <string>
#include <vector>

// What the program entry does before the application loop starts, and tests do before they
// launch the client: the client's classes known by name, the settings in force.
class ClientSetup {
  public:
    // The application delegate and the client's own view classes, by their class names.
    static void registerClasses();
    // Hands the settings that the platform reads over to it.
    static void applySettings();
    enum class Launch { Run, Help, Refused };
    // The command line's options, one line each.
    static const char* usage();
    // Checks every option (the program name first) and takes "--settings FILE" and
    // "--home DIR"; Help for --help, Refused with the reason for an unknown option, a missing
    // value or a settings file that cannot be used.
    static Launch takeArguments(const std::vector<std::string>& arguments, std::string& error);
};
