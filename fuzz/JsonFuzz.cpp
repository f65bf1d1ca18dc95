// JSON text: parsed, written, and what is written must parse again.
#include <cstdlib>
#include <string_view>

#include "platform/foundation/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto value = Json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!value) return 0;
    auto again = Json::parse(Json::write(*value));
    // Not compared with the first: invalid UTF-8 in texts is written replaced.
    if (!again) std::abort();
    return 0;
}
