// Property-list XML: parsed, and what parses is serialized and parsed again.
#include <string_view>

#include "platform/foundation/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto values = PropertyList::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!values) return 0;
    PropertyList::parse(PropertyList::serialize(*values));
    return 0;
}
