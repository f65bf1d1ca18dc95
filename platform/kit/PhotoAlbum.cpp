/*
 * Saves images as numbered PNG files in one folder and lists them by number. A save encodes on the
 * background queue, then takes the album's mutex to pick the next number and write the file, and
 * hands an error text, empty on success, to the main run loop. Listing takes the same mutex, so it
 * waits for a write in progress.
 */
#include "platform/kit/PhotoAlbum.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <system_error>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Files.h"

namespace fs = std::filesystem;

namespace {

const char* const encodeFailed = "无法保存图片：图片数据无效";
const char* const writeFailed = "无法保存图片：相册无法写入";

// Picking a name and writing it happen together, so that two saves never take the same name.
std::mutex albumMutex;

// IMG_ and at least four digits (more past IMG_9999), then .png.
constexpr size_t kMaxDigits = 9;

bool isPhotoName(const fs::path& file) {
    std::string name = file.filename().string();
    if (!name.starts_with("IMG_") || file.extension() != ".png") return false;
    // The 8 is the length of "IMG_" plus ".png", both checked above, so this cannot go below zero:
    // "IMG_0012.png" has 12 characters and so 4 digits.
    const size_t digits = name.size() - 8;
    return digits >= 4 && digits <= kMaxDigits &&
           std::all_of(name.begin() + 4, name.end() - 4,
                       [](char c) { return c >= '0' && c <= '9'; });
}

long photoNumber(const fs::path& file) {
    const std::string name = file.filename().string();
    // Needs a name that isPhotoName accepts: with at most nine digits the value fits even a 32-bit
    // long.
    return std::stol(name.substr(4, name.size() - 8));
}

std::vector<fs::path> photosIn(const fs::path& folder) {
    std::vector<fs::path> photos;
    std::error_code error;
    // A folder that does not exist yet sets the error and gives an empty list instead of throwing.
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file(error) && isPhotoName(entry.path()))
            photos.push_back(entry.path());
    // Sorted by number, as sorting by text would put IMG_10000 before IMG_9999.
    std::sort(photos.begin(), photos.end(),
              [](const fs::path& a, const fs::path& b) { return photoNumber(a) < photoNumber(b); });
    return photos;
}

// IMG_0001.png, IMG_0002.png, ... after the highest number in the folder.
fs::path nextName(const fs::path& folder) {
    auto photos = photosIn(folder);
    long next = photos.empty() ? 1 : photoNumber(photos.back()) + 1;
    char name[32];
    std::snprintf(name, sizeof(name), "IMG_%04ld.png", next);
    return folder / name;
}

std::string write(const Bitmap& image) {
    auto data = ImageCodec::encodePng(image);
    if (!data) return encodeFailed;
    std::lock_guard lock(albumMutex);
    fs::path folder = PhotoAlbum::folder();
    if (!Files::makeFolders(folder)) return writeFailed;
    fs::path file = nextName(folder);
    // After IMG_999999999 the next name has ten digits. It is refused here, because photosIn would
    // skip such a file and the same name would be picked again.
    if (!isPhotoName(file) || !Files::writeAtomic(file, *data)) return writeFailed;
    return {};
}

}  // namespace

fs::path PhotoAlbum::folder() {
    return AppHome::root() / "Photos";
}

void PhotoAlbum::save(Bitmap image, Completion completion) {
    dispatchAsyncBackground([image = std::move(image), completion = std::move(completion)] {
        std::string error;
        try {
            error = write(image);
        } catch (...) {
            // An exception becomes an error text, so the completion still hears of the failure.
            error = writeFailed;
        }
        if (completion) dispatchAsyncMain([completion, error] { completion(error); });
    });
}

std::vector<fs::path> PhotoAlbum::photos() {
    std::lock_guard lock(albumMutex);
    return photosIn(folder());
}
