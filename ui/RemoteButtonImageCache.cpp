/*
 * Keeps images in a map under the request's URL, with a mutex around each access so that threads
 * can share it. A miss gives null, just like a policy that forbids local data.
 */
#include "ui/RemoteButtonImageCache.h"

std::shared_ptr<UIImage> RemoteButtonImageCache::cachedImageForRequest(
    const ImageURLRequest& request) const {
    using Policy = ImageURLRequest::CachePolicy;
    if (request.cachePolicy == Policy::ReloadIgnoringLocalCacheData ||
        request.cachePolicy == Policy::ReloadIgnoringLocalAndRemoteCacheData)
        return nullptr;
    std::lock_guard lock(mutex_);
    auto found = images_.find(request.url);
    return found == images_.end() ? nullptr : found->second;
}

void RemoteButtonImageCache::cacheImage(const std::shared_ptr<UIImage>& image,
                                        const ImageURLRequest& request) {
    // A null image does not displace a stored one, and an empty URL is no key. Otherwise the
    // latest image for a URL replaces the earlier one.
    if (!image || request.url.empty()) return;
    std::lock_guard lock(mutex_);
    images_[request.url] = image;
}
