#include "platform/foundation/LoadableLibrary.h"

#include <dlfcn.h>

#include <filesystem>

void* LoadableLibrary::open(const std::string& fileName, std::string& why) {
    std::error_code ignored;
    auto folder = std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
    void* library = ::dlopen((folder / fileName).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) library = ::dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library) return library;
    const char* error = ::dlerror();
    why = error ? error : fileName;
    return nullptr;
}

void* LoadableLibrary::symbol(void* library, const char* name, const std::string& fileName,
                              std::string& why) {
    void* address = library ? ::dlsym(library, name) : nullptr;
    if (!address) why = std::string(name) + " missing from " + fileName;
    return address;
}
