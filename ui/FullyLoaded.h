#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/uikit/UIImage.h"
#include "ui/FLResponse.h"

// The remote image loader: at most two downloads at a time, the most recent waiting request
// first, images kept in memory by address and as files in a folder of the home folder that
// only its owner reads. Only bodies that decode as pictures become files; the files stay within
// the settings' total, the least recently used removed first, and those that no longer decode
// are removed when the loader is made. Everything but the file work of a completion runs on the
// main thread. Addresses are the absolute texts of http and https URLs.
class FullyLoaded {
  public:
    // Object: the address whose image just entered the memory cache (read it with addressOf).
    static constexpr const char* kImageLoadedNotification = "FLImageLoadedNotification";
    // Object: the address whose download failed or did not decode (read it with addressOf).
    static constexpr const char* kImageFailedNotification = "FLImageFailedNotification";
    static constexpr const char* kIdleRunloopNotification = "FLIdleRunloopNotification";
    static constexpr int kMaxConnections = 2;
    // Larger answers are cut off and dropped as failures.
    static constexpr std::size_t kMaxDownloadBytes = 8 * 1024 * 1024;
    static constexpr double kTimeout = 30.0;

    // The address that is the object of the loader's two notifications; empty for others.
    static std::string addressOf(const Notification& note);

    static FullyLoaded& sharedFullyLoaded();
    // A fresh shared loader, for a new home folder in tests.
    static void resetShared();

    FullyLoaded();
    ~FullyLoaded();
    FullyLoaded(const FullyLoaded&) = delete;
    FullyLoaded& operator=(const FullyLoaded&) = delete;

    // The image from a cache, or nothing after asking for it when it is not pending yet.
    std::shared_ptr<UIImage> imageForURL(const std::string& url);
    std::shared_ptr<UIImage> imageForURLString(const std::string& text);
    // The image from memory or from its file; never downloads.
    std::shared_ptr<UIImage> cachedImageForURL(const std::string& url);
    std::shared_ptr<UIImage> cachedImageForURLString(const std::string& text);
    // Into both caches; the file holds the JPEG form at quality 0.8.
    void cacheImage(const std::shared_ptr<UIImage>& image, const std::string& url);
    void cacheImageForURLString(const std::shared_ptr<UIImage>& image, const std::string& text);
    // Forgets a request that has not started; one under way goes on.
    void cancelURL(const std::string& url);
    // Holds download completions back until the main run loop is next idle.
    void suspend();
    void resume();
    void clearMemoryCache();
    void clearCache();

    bool connectionsAvailable() const { return connectionCount_ < kMaxConnections; }
    std::filesystem::path pathForURL(const std::string& url) const;
    // The path written, or nothing.
    std::optional<std::filesystem::path> writeImageData(const std::string& data,
                                                        const std::string& url) const;
    // Removes the least recently used files until the rest hold at most the bytes given.
    void trimDiskCache(std::size_t capBytes) const;
    // Removes the files that do not decode as pictures, then trims to the bytes given.
    void sweepDiskCache(std::size_t capBytes) const;
    void handleResponse(const FLResponse& response);

    const std::filesystem::path& imageCachePath() const { return imageCachePath_; }
    const std::deque<std::string>& urlQueue() const { return urlQueue_; }
    const std::set<std::string>& pendingURLSet() const { return pendingURLSet_; }
    int connectionCount() const { return connectionCount_; }
    bool isSuspended() const { return suspended_; }
    bool isInMemory(const std::string& url) const { return imageCache_.count(url) > 0; }

  private:
    void fetchURL(const std::string& url);
    void fetchOrEnqueueURL(const std::string& url);
    void dequeueNextURL();
    // Runs on the response queue: stores the data and reads the image back from its file.
    void complete(const std::string& url, std::optional<std::string> data, std::size_t capBytes);
    // An address that cannot be fetched leaves the pending set with its failure announced.
    void drop(const std::string& url);
    std::shared_ptr<UIImage> readFile(const std::string& url) const;

    std::filesystem::path imageCachePath_;
    std::map<std::string, std::shared_ptr<UIImage>> imageCache_;
    std::deque<std::string> urlQueue_;
    std::set<std::string> pendingURLSet_;
    std::unique_ptr<OperationQueue> responseQueue_;
    int connectionCount_ = 0;
    bool suspended_ = false;
};
