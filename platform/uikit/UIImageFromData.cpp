// The parts of UIImage that need pixels go through the image codec, which caps what untrusted
// data may claim.
#include "platform/foundation/Files.h"
#include "platform/imaging/PngCodec.h"
#include "platform/uikit/UIImage.h"

std::shared_ptr<UIImage> UIImage::imageWithData(std::string_view data, const ImageLimits& limits) {
    auto bitmap = ImageCodec::decode(data, limits);
    if (!bitmap) return nullptr;
    auto image =
        std::make_shared<UIImage>(CGSize{double(bitmap->width), double(bitmap->height)}, 1.0, "");
    image->setBitmap(std::move(*bitmap));
    return image;
}

const std::optional<Bitmap>& UIImage::bitmap() const {
    if (bitmap_ || path_.empty()) return bitmap_;
    // Resource files are the application's own, but the same caps apply.
    if (auto data = Files::read(path_)) bitmap_ = ImageCodec::decode(*data);
    return bitmap_;
}

std::optional<std::string> UIImageJPEGRepresentation(const std::shared_ptr<UIImage>& image,
                                                     double quality) {
    if (!image || !image->bitmap()) return std::nullopt;
    return ImageCodec::encodeJpeg(*image->bitmap(), quality);
}

std::optional<std::string> UIImagePNGRepresentation(const std::shared_ptr<UIImage>& image) {
    if (!image || !image->bitmap()) return std::nullopt;
    return PngCodec::encode(*image->bitmap());
}
