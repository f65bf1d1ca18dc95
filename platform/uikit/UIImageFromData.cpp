// Images from data go through the image codec, which caps what untrusted data may claim.
#include "platform/uikit/UIImage.h"

std::shared_ptr<UIImage> UIImage::imageWithData(std::string_view data, const ImageLimits& limits) {
    auto bitmap = ImageCodec::decode(data, limits);
    if (!bitmap) return nullptr;
    auto image =
        std::make_shared<UIImage>(CGSize{double(bitmap->width), double(bitmap->height)}, 1.0, "");
    image->setBitmap(std::move(*bitmap));
    return image;
}
