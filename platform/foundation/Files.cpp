#include "platform/foundation/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/foundation/AppHome.h"

namespace fs = std::filesystem;

namespace {
// Together with the process id this keeps concurrent writers of one target apart: two calls in
// process 4242 may use a.plist.tmp4242.0 and a.plist.tmp4242.1.
std::atomic<unsigned> temporaryCounter{0};

bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) return false;
        content.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

std::string temporaryName(const fs::path& path) {
    return path.filename().string() + ".tmp" + std::to_string(::getpid()) + "." +
           std::to_string(temporaryCounter++);
}

// Writes the temporary file and renames it over the target.
bool writeThrough(const fs::path& temporary, const fs::path& path, std::string_view content,
                  fs::perms perms, std::error_code& error) {
    // Created with the final permissions, so that a secret is never readable by others.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                    static_cast<mode_t>(perms) & 0777);
    if (fd < 0) return false;
    bool ok = writeAll(fd, content) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok) fs::permissions(temporary, perms, fs::perm_options::replace, error);
    if (ok && !error) fs::rename(temporary, path, error);
    if (ok && !error) return true;
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return false;
}
}  // namespace

bool Files::exists(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(path, ignored);
}

std::optional<std::string> Files::read(const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // An empty file gives an empty string, not nullopt: inserting an empty buffer sets the fail
    // bit on text, not on in.
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

// The temporary file of a file of the home goes in the home's tmp folder, which is emptied at
// launch; beside the file when it is elsewhere or on another file system.
bool Files::writeAtomic(const fs::path& path, std::string_view content, fs::perms perms) {
    std::error_code error;
    const fs::path tmp = AppHome::tmpFor(path);
    if (!tmp.empty() && fs::is_directory(tmp, error)) {
        if (writeThrough(tmp / temporaryName(path), path, content, perms, error)) return true;
        if (error != std::errc::cross_device_link) return false;
        error.clear();
    }
    return writeThrough(path.parent_path() / temporaryName(path), path, content, perms, error);
}

// The answer comes from the final check, because create_directories also returns false for a
// folder that already existed. A plain file at the path gives false.
bool Files::makeFolders(const fs::path& path) {
    std::error_code error;
    fs::create_directories(path, error);
    return fs::is_directory(path, error);
}

// A path that was never there counts as removed: remove_all reports no error for it.
bool Files::remove(const fs::path& path) {
    std::error_code error;
    fs::remove_all(path, error);
    return !error && !fs::exists(path, error);
}
