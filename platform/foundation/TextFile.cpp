/*
 * Passes whole files through the UTF-8 check in both directions, so text that fails it neither
 * reaches a caller nor replaces a file.
 */
#include "platform/foundation/TextFile.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/Text.h"

std::optional<std::string> TextFile::read(const std::filesystem::path& file) {
    auto content = Files::read(file);
    if (!content || !Text::isValidUtf8(*content)) return std::nullopt;
    return content;
}

bool TextFile::write(const std::filesystem::path& file, std::string_view text) {
    if (!Text::isValidUtf8(text)) return false;
    return Files::writeAtomic(file, text);
}
