#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/OperationQueue.h"
#include "platform/uikit/UIButton.h"
#include "ui/ImageRequestOperation.h"
#include "ui/RemoteButtonImageCache.h"

// Remote images for any button, per control state: one image request at a time per button,
// answers cached by address for every button.
namespace UIButtonRemoteImage {

using Success = std::function<void(const ImageURLRequest*, const HttpResponse*,
                                   const std::shared_ptr<UIImage>&)>;
using Failure =
    std::function<void(const ImageURLRequest&, const HttpResponse&, const std::string& error)>;

// A request with the protocol's cache policy, 30 seconds, no cookies, pipelining.
void setImageWithURL(const std::shared_ptr<UIButton>& button, const std::string& url,
                     const std::shared_ptr<UIImage>& placeholder, unsigned state);
// A cache hit sets the image at once and calls success without request or response.
void setImageWithURLRequest(const std::shared_ptr<UIButton>& button, const ImageURLRequest& request,
                            const std::shared_ptr<UIImage>& placeholder, unsigned state,
                            Success success, Failure failure);
void cancelImageRequestOperation(const std::shared_ptr<UIButton>& button);

std::shared_ptr<ImageRequestOperation> currentImageRequest(const UIButton& button);
void setCurrentImageRequest(const std::shared_ptr<UIButton>& button,
                            std::shared_ptr<ImageRequestOperation> operation);

// At most 8 operations at a time.
OperationQueue& sharedImageRequestQueue();
RemoteButtonImageCache& sharedButtonImageCache();

}  // namespace UIButtonRemoteImage
