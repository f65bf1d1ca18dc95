// The text helpers and the charset decoder on arbitrary bytes.
#include <cstdlib>
#include <string>

#include "fuzz/FuzzInput.h"
#include "platform/foundation/Text.h"
#include "platform/net/CharsetDecoder.h"
#include "util/StringUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    // Declarators run left to right: the first byte is the position, the second the length, each 0
    // to 255.
    const uint8_t at = input.byte(), length = input.byte();
    const std::string pattern = input.text();
    const std::string contentType = input.text();
    const std::string text(input.rest());

    const std::u16string utf16 = Text::toUtf16(text);
    // Only valid UTF-8 must survive the round trip; other bytes are converted but not compared.
    if (Text::isValidUtf8(text) && Text::fromUtf16(utf16) != text) std::abort();
    Text::fromUtf32(Text::toUtf32(text));
    const size_t count = Text::length(text);
    Text::substring(text, {at, length});
    Text::substringFrom(text, at);
    Text::find(text, pattern, at);
    // Every match must end inside the text: with a count of 5, location 3 and length 2 pass, 3 and
    // 3 abort.
    for (const auto& range : Text::rangesOf(pattern, text))
        if (range.location + range.length > count) std::abort();
    auto escaped = Text::percentEscape(text);
    if (Text::isValidUtf8(text) && Text::percentUnescape(escaped) != text) std::abort();
    Text::percentUnescape(text);
    Text::formEscape(text);
    Text::intValue(text);
    Text::removingSpaces(text);
    Text::replacingFirst(text, pattern, contentType);
    // Of the pattern calls, only replacingAll is spared an empty pattern.
    if (!pattern.empty()) Text::replacingAll(text, pattern, contentType);
    CharsetDecoder::decode(text, contentType);
    md5(text);
    return 0;
}
