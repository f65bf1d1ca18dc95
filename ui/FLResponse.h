#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UIImage.h"

// The outcome of one download of the remote image loader: the address and the image, which is
// empty when the download failed or did not decode.
struct FLResponse {
    std::string url;
    std::shared_ptr<UIImage> image;
};
