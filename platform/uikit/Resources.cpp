/*
 * Maps resource names to paths under one root folder, which is worked out afresh for each lookup.
 */
#include "platform/uikit/Resources.h"

#include <cstdlib>

namespace {
std::filesystem::path& configured() {
    static std::filesystem::path root;
    return root;
}
}  // namespace

void Resources::setRoot(const std::filesystem::path& root) {
    configured() = root;
}

std::filesystem::path Resources::root() {
    if (!configured().empty()) return configured();
    if (const char* env = std::getenv("QWJDS_RESOURCES"); env && *env) return env;
    // With an error_code current_path does not throw; on failure it returns an empty path, leaving
    // the relative "resources".
    std::error_code ignored;
    return std::filesystem::current_path(ignored) / "resources";
}

std::filesystem::path Resources::pathFor(const std::string& name) {
    std::filesystem::path relative(name);
    if (name.empty() || relative.is_absolute()) return {};
    // Compared by whole parts, so "a..b.png" passes and "a/../b.png" does not.
    for (const auto& part : relative) {
        if (part == "..") return {};
    }
    return root() / relative;
}
