#include "platform/foundation/LoadableLibrary.h"

#include <dlfcn.h>

#include <filesystem>

namespace {

// Must run directly after the dlopen it judges, since dlerror reports the latest failure and
// clears it. The file name stands in when there is no message.
void* loaded(void* library, const std::string& fileName, std::string& why) {
    if (library) return library;
    const char* error = ::dlerror();
    why = error ? error : fileName;
    return nullptr;
}

// Functions are bound when first called: the window library brings SDL and some forty
// libraries beneath it, most of whose functions are never called, and binding them all at once
// delayed the first frame.
constexpr int kMode = RTLD_LAZY | RTLD_LOCAL;

}  // namespace

void* LoadableLibrary::open(const std::string& fileName, std::string& why) {
    std::error_code ignored;
    auto folder = std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
    if (void* library = ::dlopen((folder / fileName).c_str(), kMode)) return library;
    return openSystem(fileName, why);
}

void* LoadableLibrary::openSystem(const std::string& fileName, std::string& why) {
    return loaded(::dlopen(fileName.c_str(), kMode), fileName, why);
}

void* LoadableLibrary::symbol(void* library, const char* name, const std::string& fileName,
                              std::string& why) {
    void* address = library ? ::dlsym(library, name) : nullptr;
    if (!address) why = std::string(name) + " missing from " + fileName;
    return address;
}
