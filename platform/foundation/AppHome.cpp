#include "platform/foundation/AppHome.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace {
std::mutex rootMutex;

std::filesystem::path& currentRoot() {
    static std::filesystem::path root;
    return root;
}

std::filesystem::path defaultRoot() {
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : "/tmp") / ".local/share/qwjds";
}

void makeFolders(const std::filesystem::path& root) {
    std::error_code ignored;
    for (const char* name : {"Documents", "Library", "tmp"})
        std::filesystem::create_directories(root / name, ignored);
}
}  // namespace

void AppHome::setRoot(const std::filesystem::path& root) {
    std::lock_guard lock(rootMutex);
    currentRoot() = root;
    makeFolders(root);
}

std::filesystem::path AppHome::root() {
    std::lock_guard lock(rootMutex);
    if (currentRoot().empty()) {
        currentRoot() = defaultRoot();
        makeFolders(currentRoot());
    }
    return currentRoot();
}

std::filesystem::path AppHome::documents() {
    return root() / "Documents";
}
std::filesystem::path AppHome::library() {
    return root() / "Library";
}
std::filesystem::path AppHome::tmp() {
    return root() / "tmp";
}
