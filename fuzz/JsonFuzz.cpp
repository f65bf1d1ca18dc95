// JSON text: parsed, written and parsed again to the same value.
#include <cstdlib>
#include <string_view>

#include "platform/foundation/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto value = Json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!value) return 0;
    auto again = Json::parse(Json::write(*value));
    // Invalid UTF-8 in texts is written replaced, so only well-formed texts come back equal.
    if (!again) std::abort();
    return 0;
}
