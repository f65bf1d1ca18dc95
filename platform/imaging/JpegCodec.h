#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/imaging/ImageCodec.h"

// JPEG through libjpeg. Used by ImageCodec, which has checked the magic bytes and the byte cap.
class JpegCodec {
  public:
    static bool matches(std::string_view data);
    // Grey, colour and CMYK files, as 8-bit RGBA; a file that ends early, or a progressive one of
    // more than 500 scans, is refused.
    static std::optional<Bitmap> decode(std::string_view data, const ImageLimits& limits);
    // Quality from 0 to 1; alpha is dropped.
    static std::optional<std::string> encode(const Bitmap& image, double quality);
};
