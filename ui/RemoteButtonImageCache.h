#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/uikit/UIImage.h"
#include "ui/ImageRequestOperation.h"

// The button category's memory cache: images by the absolute text of the request's URL.
class RemoteButtonImageCache {
  public:
    // Nothing for a request that must not read local data.
    std::shared_ptr<UIImage> cachedImageForRequest(const ImageURLRequest& request) const;
    void cacheImage(const std::shared_ptr<UIImage>& image, const ImageURLRequest& request);

  private:
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<UIImage>> images_;
};
