#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// XML property lists whose root is a dictionary of texts (the remembered sign-in is one).
// Values of other kinds in a file are skipped; a missing, malformed or non-UTF-8 file reads as
// an empty dictionary.
class PropertyList {
  public:
    using Dictionary = std::map<std::string, std::string>;

    static Dictionary readDictionary(const std::filesystem::path& file);
    // Replaces the file atomically; false when it could not be written.
    static bool writeDictionary(const std::filesystem::path& file, const Dictionary& values);

    // Nothing for a document that is not such a property list.
    static std::optional<Dictionary> parse(std::string_view xml);
    static std::string serialize(const Dictionary& values);
};
