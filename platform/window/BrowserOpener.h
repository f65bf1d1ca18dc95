#pragma once

#include <string>

// Opens a web address in the desktop's browser: xdg-open runs with the address as its one
// argument, never through a shell, and is not waited for.
class BrowserOpener {
  public:
    // False when the address is not http or https, or xdg-open could not be started.
    static bool open(const std::string& url);
    // Whether the address is one the desktop's browser is given.
    static bool isWebAddress(const std::string& url);
};
