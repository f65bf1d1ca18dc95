/*
 * Delivers remote images through three stages: a memory cache, a folder of files, and a download.
 * A miss in both caches marks the address as pending and either fetches it or lets it wait in a
 * list. Answers are decoded and written on the response queue, then handed to the main queue,
 * where handleResponse fills the memory cache, announces the result and starts the next waiting
 * address. File times serve as last-use times, by which the folder is trimmed to a byte cap. Views
 * learn of results through notifications that carry the address.
 */
#include "ui/FullyLoaded.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "app/Settings.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/HttpClient.h"
#include "platform/uikit/UIApplication.h"
#include "util/StringUtils.h"

namespace {

// Holding a pointer in the slot, not the loader itself, lets resetShared destroy it and the next
// sharedFullyLoaded build a new one.
std::unique_ptr<FullyLoaded>& sharedSlot() {
    static std::unique_ptr<FullyLoaded> loader;
    return loader;
}

std::string lowercased(std::string text) {
    for (auto& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Only plain http and https addresses with a host are fetched.
bool isFetchable(const std::string& url) {
    std::string lower = lowercased(url);
    for (std::string_view scheme : {"http://", "https://"}) {
        if (!lower.starts_with(scheme)) continue;
        std::string rest = url.substr(scheme.size());
        bool hasHost = !rest.empty() && rest[0] != '/';
        bool plain = url.find_first_of(" \t\r\n") == std::string::npos;
        return hasHost && plain && HttpClient().resolve(url).has_value();
    }
    return false;
}

// The address is the notification's object, alive for the synchronous post.
void announce(const char* name, const std::string& url) {
    // The copy keeps the pointer good even if a handler changes the string that url refers to.
    const std::string address = url;
    NotificationCenter::defaultCenter().post(name, &address);
}

// Stamped with the clock that orders the files, so that a use and a write compare exactly.
void markUsed(const std::filesystem::path& path) {
    // A failure is ignored: the file then just keeps its older place in the order of removal.
    std::error_code error;
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), error);
}

struct CachedFile {
    std::filesystem::path path;
    std::filesystem::file_time_type used;
    std::uintmax_t bytes;
};

// Looks at the folder itself, not at subfolders. A folder that does not exist gives an empty list,
// since the iterator reports through the error code.
std::vector<CachedFile> cachedFiles(const std::filesystem::path& folder) {
    std::vector<CachedFile> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error)) continue;
        auto used = entry.last_write_time(error);
        auto bytes = entry.file_size(error);
        if (!error) files.push_back({entry.path(), used, bytes});
    }
    return files;
}

}  // namespace

std::string FullyLoaded::addressOf(const Notification& note) {
    // The object is an untyped pointer, so the name must be checked before the cast; only these
    // two notifications are known to carry a string.
    const bool ours =
        note.name == kImageLoadedNotification || note.name == kImageFailedNotification;
    if (!ours || !note.object) return {};
    return *static_cast<const std::string*>(note.object);
}

FullyLoaded& FullyLoaded::sharedFullyLoaded() {
    auto& loader = sharedSlot();
    if (!loader) loader = std::make_unique<FullyLoaded>();
    return *loader;
}

// References obtained from sharedFullyLoaded earlier are invalid after this.
void FullyLoaded::resetShared() {
    sharedSlot().reset();
}

FullyLoaded::FullyLoaded()
    : imageCachePath_(AppHome::library() / "Caches" / "images"),
      responseQueue_(std::make_unique<OperationQueue>(1)) {
    // The cap is read now and captured by value, so the sweep needs no settings when it runs on
    // the queue.
    responseQueue_->addOperation(
        [this, cap = Settings::shared().imageCacheByteCap()] { sweepDiskCache(cap); });
    auto& center = NotificationCenter::defaultCenter();
    center.addObserver(this, kIdleRunloopNotification, nullptr,
                       [this](const Notification&) { resume(); });
    center.addObserver(this, UIApplicationDidEnterBackgroundNotification, nullptr,
                       [this](const Notification&) { clearMemoryCache(); });
}

FullyLoaded::~FullyLoaded() {
    // Handlers go first, so no notification can reach resume() once the queue is gone.
    NotificationCenter::defaultCenter().removeObserver(this);
    // Completions still queued refer to this loader; they are dropped with the queue.
    responseQueue_.reset();
}

// Null covers both an empty address and an image that is not there yet. The pending set keeps
// repeated requests for one address from starting a second download.
std::shared_ptr<UIImage> FullyLoaded::imageForURL(const std::string& url) {
    if (url.empty()) return nullptr;
    if (auto image = cachedImageForURL(url)) return image;
    if (!pendingURLSet_.count(url)) fetchOrEnqueueURL(url);
    return nullptr;
}

std::shared_ptr<UIImage> FullyLoaded::imageForURLString(const std::string& text) {
    return imageForURL(text);
}

// Never starts a download. An image found on disk is kept in memory, so the next call does not
// read or decode the file again.
std::shared_ptr<UIImage> FullyLoaded::cachedImageForURL(const std::string& url) {
    if (url.empty()) return nullptr;
    if (auto found = imageCache_.find(url); found != imageCache_.end()) return found->second;
    auto image = readFile(url);
    if (image) imageCache_[url] = image;
    return image;
}

std::shared_ptr<UIImage> FullyLoaded::cachedImageForURLString(const std::string& text) {
    return cachedImageForURL(text);
}

void FullyLoaded::cacheImage(const std::shared_ptr<UIImage>& image, const std::string& url) {
    if (!image || url.empty()) return;
    // Memory keeps the image as given, while the file gets a JPEG of it at quality 0.8. If
    // encoding or writing fails, the image is still available from memory.
    imageCache_[url] = image;
    auto jpeg = UIImageJPEGRepresentation(image, 0.8);
    if (jpeg && writeImageData(*jpeg, url)) trimDiskCache(Settings::shared().imageCacheByteCap());
}

void FullyLoaded::cacheImageForURLString(const std::shared_ptr<UIImage>& image,
                                         const std::string& text) {
    cacheImage(image, text);
}

// Withdraws an address that is pending or waiting. A request already handed to the client is not
// stopped by this.
void FullyLoaded::cancelURL(const std::string& url) {
    if (url.empty()) return;
    pendingURLSet_.erase(url);
    std::erase(urlQueue_, url);
}

void FullyLoaded::suspend() {
    suspended_ = true;
    responseQueue_->setSuspended(true);
    // Ends the suspension by itself: the constructor ties this notification to resume().
    NotificationCenter::defaultCenter().postWhenIdle(kIdleRunloopNotification, this);
}

void FullyLoaded::resume() {
    suspended_ = false;
    responseQueue_->setSuspended(false);
    // Starts one waiting address at most; each finished download then starts another through
    // handleResponse.
    if (connectionsAvailable()) dequeueNextURL();
}

void FullyLoaded::clearMemoryCache() {
    imageCache_.clear();
}

void FullyLoaded::clearCache() {
    clearMemoryCache();
    // writeImageData makes the folders again when the next image is stored.
    if (Files::exists(imageCachePath_)) Files::remove(imageCachePath_);
}

std::filesystem::path FullyLoaded::pathForURL(const std::string& url) const {
    // A digest, never the address itself, names the file.
    return imageCachePath_ / "images" / md5(url);
}

std::optional<std::filesystem::path> FullyLoaded::writeImageData(const std::string& data,
                                                                 const std::string& url) const {
    auto path = pathForURL(url);
    if (!Files::makeFolders(path.parent_path())) return std::nullopt;
    // The cache is the owner's alone.
    std::error_code error;
    std::filesystem::permissions(imageCachePath_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, error);
    std::filesystem::permissions(path.parent_path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, error);
    if (error) return std::nullopt;
    auto perms = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    if (!Files::writeAtomic(path, data, perms)) return std::nullopt;
    // Stamps the new file as the most recently used, so trimming takes it last.
    markUsed(path);
    return path;
}

void FullyLoaded::trimDiskCache(std::size_t capBytes) const {
    // Any address would do here, as all files share one parent folder.
    auto files = cachedFiles(pathForURL("").parent_path());
    std::uintmax_t total = 0;
    for (const auto& file : files) total += file.bytes;
    if (total <= capBytes) return;
    std::sort(files.begin(), files.end(),
              [](const CachedFile& a, const CachedFile& b) { return a.used < b.used; });
    // Oldest use goes first, until the total fits. With files of 40, 30 and 50 and a cap of 80,
    // the total is 120; removing the 40 gives 80, which is enough. A file that cannot be removed
    // is not subtracted, so the next one goes in its place.
    for (const auto& file : files) {
        if (total <= capBytes) return;
        if (Files::remove(file.path)) total -= file.bytes;
    }
}

void FullyLoaded::sweepDiskCache(std::size_t capBytes) const {
    for (const auto& file : cachedFiles(pathForURL("").parent_path())) {
        auto data = Files::read(file.path);
        if (!data || !UIImage::imageWithData(*data)) Files::remove(file.path);
    }
    // Comes last and lists the folder anew, so files removed above no longer count towards the
    // cap.
    trimDiskCache(capBytes);
}

std::shared_ptr<UIImage> FullyLoaded::readFile(const std::string& url) const {
    const auto path = pathForURL(url);
    auto data = Files::read(path);
    if (!data) return nullptr;
    auto image = UIImage::imageWithData(*data);
    // Reading counts as use, which moves the file to the end of the removal order. A file that
    // does not decode gets no new stamp.
    if (image) markUsed(path);
    return image;
}

void FullyLoaded::fetchOrEnqueueURL(const std::string& url) {
    // Must precede the fetch: an address that cannot be fetched is dropped within the call, which
    // erases it from the set. Inserted afterwards, it would stay pending and block later requests.
    pendingURLSet_.insert(url);
    if (connectionsAvailable())
        fetchURL(url);
    else
        urlQueue_.push_back(url);
}

void FullyLoaded::fetchURL(const std::string& url) {
    if (!isFetchable(url)) return drop(url);
    // A larger answer is cut off by the client and reported as a failure.
    HttpClient client("", {.timeout = kTimeout, .maxBodyBytes = kMaxDownloadBytes});
    // Read here and passed along, so that complete() need not ask the settings from the response
    // queue.
    const auto cap = Settings::shared().imageCacheByteCap();
    client.get(
        url,
        [this, url, cap](const HttpResponse& response) {
            std::string data = response.body;
            responseQueue_->addOperation([this, url, data, cap] { complete(url, data, cap); });
        },
        [this, url, cap](const HttpResponse&) {
            responseQueue_->addOperation([this, url, cap] { complete(url, std::nullopt, cap); });
        });
    // Counts requests handed to the client; handleResponse takes each off again. Dropped addresses
    // return earlier and are never counted.
    ++connectionCount_;
}

// Only a body that decodes as a picture is kept as a file.
void FullyLoaded::complete(const std::string& url, std::optional<std::string> data,
                           std::size_t capBytes) {
    FLResponse response{url, nullptr};
    if (data) response.image = UIImage::imageWithData(*data);
    if (response.image && writeImageData(*data, url)) trimDiskCache(capBytes);
    // Sent on failure too, with an empty image, because handleResponse must still free the
    // connection and the pending entry.
    dispatchAsyncMain([this, response] { handleResponse(response); });
}

// Leaves connectionCount_ alone, since no request was made. Through dequeueNextURL and fetchURL it
// can be called again, which passes over unfetchable addresses until one can be fetched or the
// list is empty.
void FullyLoaded::drop(const std::string& url) {
    pendingURLSet_.erase(url);
    announce(kImageFailedNotification, url);
    if (connectionsAvailable()) dequeueNextURL();
}

void FullyLoaded::handleResponse(const FLResponse& response) {
    if (response.image) {
        // The cache is filled before the announcement, because handlers look the image up there
        // while the post is still running.
        imageCache_[response.url] = response.image;
        announce(kImageLoadedNotification, response.url);
    } else {
        announce(kImageFailedNotification, response.url);
    }
    pendingURLSet_.erase(response.url);
    --connectionCount_;
    dequeueNextURL();
}

void FullyLoaded::dequeueNextURL() {
    if (urlQueue_.empty()) return;
    // Takes the address added last: after A, B and C, C is fetched first. It is copied because
    // pop_back destroys the element.
    std::string url = urlQueue_.back();
    urlQueue_.pop_back();
    fetchURL(url);
}
