#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Straight (not premultiplied) RGBA pixels, row by row from the top.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

struct AnimatedImage {
    std::vector<Bitmap> frames;
    std::vector<double> durations;  // seconds, one per frame
};

// Caps for data from outside: anything larger is refused before it is decoded.
struct ImageLimits {
    int maxWidth = 4096;
    int maxHeight = 4096;
    int maxFrames = 256;
    std::size_t maxBytes = 32 * 1024 * 1024;
};

// Decoding of PNG, JPEG and GIF data and JPEG encoding.
class ImageCodec {
  public:
    // PNG, JPEG, or the first frame of a GIF; nothing for other, broken or oversized data.
    static std::optional<Bitmap> decode(std::string_view data, const ImageLimits& limits = {});
    static std::optional<AnimatedImage> decodeGif(std::string_view data,
                                                  const ImageLimits& limits = {});
    // Quality from 0 to 1.
    static std::optional<std::string> encodeJpeg(const Bitmap& image, double quality);
};
