#include "platform/net/CurlLibrary.h"

#include "platform/foundation/LoadableLibrary.h"

namespace {

// The interface version the client is built against.
constexpr const char* kLibraryName = "libcurl.so.4";

}  // namespace

bool CurlLibrary::load(std::string& why) {
    // Handles and threads of the library live until the exit.
    void* library = LoadableLibrary::openSystem(kLibraryName, why);
    bool ok = library != nullptr;
#define QWJDS_CURL_RESOLVE(name) \
    ok = ok && LoadableLibrary::resolve(library, "curl_" #name, kLibraryName, name, why);
    QWJDS_CURL_FUNCTIONS(QWJDS_CURL_RESOLVE)
#undef QWJDS_CURL_RESOLVE
    return ok;
}

const CurlLibrary* CurlLibrary::shared(std::string* why) {
    static auto* once = new LoadedOnce<CurlLibrary>();
    return once->get(why);
}
