#pragma once

#include <string>

// A library of the program's own that is loaded only when it is needed: from the program's
// folder first, where the build puts it, then by name. Never closed.
class LoadableLibrary {
  public:
    // The handle, or nullptr with why it could not be loaded.
    static void* open(const std::string& fileName, std::string& why);
    // The address of a symbol of a loaded library, or nullptr with why.
    static void* symbol(void* library, const char* name, const std::string& fileName,
                        std::string& why);
};
