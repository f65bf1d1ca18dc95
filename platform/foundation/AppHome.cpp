/*
 * Keeps one root folder for the process and derives the other folders from it. The root is either
 * set explicitly or chosen from HOME on first use, and its folders are made at that moment. A
 * mutex guards the root.
 */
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

// Folders made here are the owner's alone: the home holds the user defaults, the credential
// store and the remembered sign-in. Folders that exist already keep their mode.
void makePrivateFolder(const std::filesystem::path& folder) {
    std::error_code ignored;
    if (std::filesystem::exists(folder, ignored)) return;
    // False means that nothing was created, by an error or because another process was faster, so
    // the mode is left alone.
    if (!std::filesystem::create_directories(folder, ignored)) return;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ignored);
}

void makeFolders(const std::filesystem::path& root) {
    makePrivateFolder(root);
    for (const char* name : {"Documents", "Library", "tmp"}) makePrivateFolder(root / name);
}
}  // namespace

void AppHome::setRoot(const std::filesystem::path& root) {
    std::lock_guard lock(rootMutex);
    currentRoot() = root;
    makeFolders(root);
}

std::filesystem::path AppHome::root() {
    std::lock_guard lock(rootMutex);
    // An empty path means not set yet. A later setRoot still replaces the default.
    if (currentRoot().empty()) {
        currentRoot() = defaultRoot();
        makeFolders(currentRoot());
    }
    return currentRoot();
}

std::filesystem::path AppHome::documents() {
    // Must not hold rootMutex here: root() locks it, and it is not recursive.
    return root() / "Documents";
}
std::filesystem::path AppHome::library() {
    return root() / "Library";
}
std::filesystem::path AppHome::tmp() {
    return root() / "tmp";
}
