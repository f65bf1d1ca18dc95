#include "platform/net/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace {

// The interface version the client is built against.
constexpr const char* kLibraryName = "libcurl.so.4";

struct Loaded {
    std::once_flag once;
    const CurlLibrary* library = nullptr;
    std::string failure;
};

Loaded& loaded() {
    static Loaded* state = new Loaded();
    return *state;
}

template <class Function>
bool resolve(void* handle, const char* symbol, Function& slot, std::string& why) {
    slot = reinterpret_cast<Function>(dlsym(handle, symbol));
    if (!slot) why = std::string("libcurl lacks ") + symbol;
    return slot != nullptr;
}

}  // namespace

bool CurlLibrary::load(std::string& why) {
    // Never closed: handles and threads of the library live until the exit.
    void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        why = error ? error : "cannot load libcurl";
        return false;
    }
    bool ok = true;
#define QWJDS_CURL_RESOLVE(name) ok = ok && resolve(handle, "curl_" #name, name, why);
    QWJDS_CURL_FUNCTIONS(QWJDS_CURL_RESOLVE)
#undef QWJDS_CURL_RESOLVE
    return ok;
}

const CurlLibrary* CurlLibrary::shared() {
    Loaded& state = loaded();
    std::call_once(state.once, [&state] {
        auto* library = new CurlLibrary();
        if (library->load(state.failure)) {
            state.library = library;
        } else {
            delete library;
        }
    });
    return state.library;
}

std::string CurlLibrary::failure() {
    shared();
    return loaded().failure;
}
