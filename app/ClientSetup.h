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
    // Takes "--settings FILE" and "--home DIR" from the arguments; false with the reason on a
    // settings file that cannot be used.
    static bool takeArguments(const std::vector<std::string>& arguments, std::string& error);
};
