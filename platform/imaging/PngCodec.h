#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/imaging/ImageCodec.h"

// PNG through libpng. Used by ImageCodec, which has checked the magic bytes and the byte cap.
class PngCodec {
  public:
    static bool matches(std::string_view data);
    // Any colour type and bit depth, as 8-bit RGBA.
    static std::optional<Bitmap> decode(std::string_view data, const ImageLimits& limits);
    static std::optional<std::string> encode(const Bitmap& image);
};
