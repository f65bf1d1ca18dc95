#include "util/FileUtils.h"

#include "platform/foundation/AppHome.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Text.h"

namespace {
// Without this test a key such as "../x" would lead out of the content folder, and a zero byte
// would cut the path short in C file calls.
bool isPlainComponent(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// Documents/files/first/[later keys]; nothing when a key given is not a plain component.
std::optional<std::filesystem::path> keyFolder(
    const std::string& bmid, const std::vector<std::optional<std::string>>& later) {
    if (!isPlainComponent(bmid)) return std::nullopt;
    auto path = AppHome::documents() / "files" / bmid;
    for (const auto& key : later) {
        // A skipped key leaves no gap: first key "b1", no second key and third key "q1" give
        // files/b1/q1.
        if (!key || key->empty()) continue;
        if (!isPlainComponent(*key)) return std::nullopt;
        path /= *key;
    }
    return path;
}

// Characters a path segment of a URL may hold as they are, and the separator.
constexpr std::string_view kPathCharacters = "-_.~/!$&'()*+,;=:@";

std::string fileAddress(const std::optional<std::filesystem::path>& path) {
    return path ? "file://" + Text::percentEscape(path->string(), kPathCharacters) : std::string();
}
}  // namespace

std::string FileUtils::getFile(const std::string& bmid, const std::optional<std::string>& psid,
                               const std::string& filename) {
    // An empty second key leaves its level out, as a missing one does.
    bool withSecond = psid && !psid->empty();
    if (!isPlainComponent(bmid) || !isPlainComponent(filename)) return {};
    if (withSecond && !isPlainComponent(*psid)) return {};
    auto path = AppHome::documents() / "files" / bmid;
    if (withSecond) path /= *psid;
    return (path / filename).string();
}

bool FileUtils::fileExist(const std::string& bmid, const std::optional<std::string>& psid,
                          const std::string& filename) {
    std::string path = getFile(bmid, psid, filename);
    // getFile answers with an empty path for a refused key, which counts as not existing.
    return !path.empty() && Files::exists(path);
}

bool FileUtils::fileExist(const std::string& bmid) {
    return fileExist(bmid, std::nullopt, "config.json");
}

std::optional<json> FileUtils::readConfig(const std::string& bmid,
                                          const std::optional<std::string>& psid) {
    std::string path = getFile(bmid, psid, "config.json");
    if (path.empty()) return std::nullopt;
    auto text = Files::read(path);
    if (!text) return std::nullopt;
    return Json::parse(*text);
}

bool FileUtils::delDir(const std::string& bmid) {
    // Refusing an empty key matters most here, because joining it would name the whole files
    // folder. A refused key removes nothing, yet the answer is still true.
    if (auto folder = keyFolder(bmid, {}); folder && Files::exists(*folder)) Files::remove(*folder);
    return true;
}

std::string FileUtils::getPath(const std::string& bmid, const std::optional<std::string>& psid,
                               const std::optional<std::string>& eqid) {
    return fileAddress(keyFolder(bmid, {psid, eqid}));
}

std::string FileUtils::getPath(const std::string& bmid, const std::optional<std::string>& psid,
                               const std::optional<std::string>& eqid,
                               const std::optional<std::string>& audio) {
    return fileAddress(keyFolder(bmid, {psid, eqid, audio}));
}
