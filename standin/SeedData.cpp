/*
 * Reads the JSON files directly inside a folder into memory, one document per file, keyed by the
 * file name without its extension, so "further.json" is fetched as "further". load must succeed
 * before get finds anything.
 */
#include "standin/SeedData.h"

#include <system_error>

#include "platform/foundation/Files.h"

namespace fs = std::filesystem;

bool SeedData::load(const fs::path& folder, std::string& error) {
    documents_.clear();
    std::error_code code;
    if (!fs::is_directory(folder, code)) {
        error = "no data folder " + folder.string();
        return false;
    }
    // Collected aside and moved in at the end, so a failed load leaves no documents rather than
    // some of them.
    std::map<std::string, json> documents;
    for (fs::directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
        const auto& entry = *it;
        std::error_code ignored;
        if (!entry.is_regular_file(ignored) || entry.path().extension() != ".json") continue;
        auto text = Files::read(entry.path());
        auto document = text ? Json::parse(*text) : std::nullopt;
        if (!document) {
            error = entry.path().string() + " is not readable JSON";
            return false;
        }
        documents[entry.path().stem().string()] = std::move(*document);
    }
    // A listing error also ends the loop, so it must be told apart here from reaching the end.
    if (code) {
        error = "cannot list " + folder.string() + ": " + code.message();
        return false;
    }
    documents_ = std::move(documents);
    return true;
}

const json& SeedData::get(const std::string& name) const {
    // An unknown name gives a shared null value, so the returned reference is valid either way.
    // One to a found document should not be kept across another load.
    static const json none;
    auto found = documents_.find(name);
    return found == documents_.end() ? none : found->second;
}

std::vector<std::string> SeedData::names() const {
    std::vector<std::string> names;
    for (const auto& entry : documents_) names.push_back(entry.first);
    return names;
}
