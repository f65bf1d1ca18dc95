#include "util/FileUtils.h"

#include "platform/foundation/AppHome.h"
#include "platform/foundation/Files.h"

namespace {
bool isPlainComponent(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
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
    return !path.empty() && Files::exists(path);
}
