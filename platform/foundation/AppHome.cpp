/*
 * Keeps one process-wide home root behind a mutex and derives the folder paths from it. Setting
 * the root, or asking for it while none is set, creates the folders and empties tmp; later
 * requests only read the stored path. A run that wants its own home must therefore call setRoot
 * before anything asks for a path, or the default folder is made first.
 */
#include "platform/foundation/AppHome.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <system_error>

namespace {
// Not recursive: code holding it reads currentRoot(), since AppHome::root() would lock it again.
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
    if (!std::filesystem::create_directories(folder, ignored)) return;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ignored);
}

void emptyFolder(const std::filesystem::path& folder) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

void makeFolders(const std::filesystem::path& root) {
    makePrivateFolder(root);
    for (const char* name : {"Documents", "Library", "tmp"}) makePrivateFolder(root / name);
    emptyFolder(root / "tmp");
}

// Compares whole path elements after folding "..", so /a/home2 is not inside /a/home, while the
// folder itself counts as inside. Symbolic links are not resolved.
bool isInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    auto inner = std::filesystem::absolute(path).lexically_normal();
    auto outer = std::filesystem::absolute(folder).lexically_normal();
    auto [end, at] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    // A trailing separator of the folder gives an empty last element.
    return end == outer.end() || (std::next(end) == outer.end() && end->empty());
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
    // Copied while the lock is still held, so a later setRoot cannot change the caller's path.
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

std::filesystem::path AppHome::tmpFor(const std::filesystem::path& path) {
    std::lock_guard lock(rootMutex);
    // Unlike root(), this leaves an unset root unset, so asking creates no folders.
    const auto& root = currentRoot();
    if (root.empty() || !isInside(path, root)) return {};
    return root / "tmp";
}
