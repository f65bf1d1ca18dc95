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
    // All decoded frames together, in bytes of RGBA: a small GIF can name many large frames.
    std::size_t maxDecodedBytes = 256 * 1024 * 1024;

    bool allows(int width, int height) const {
        return width > 0 && height > 0 && width <= maxWidth && height <= maxHeight &&
               static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 <=
                   maxDecodedBytes;
    }
};

// Decoding of PNG, JPEG and GIF data and JPEG encoding. The kind is told by the magic bytes, not
// by a name. Safe to call from any thread at once; nothing here throws.
class ImageCodec {
  public:
    // PNG, JPEG, or the first frame of a GIF; nothing for other, broken or oversized data.
    static std::optional<Bitmap> decode(std::string_view data, const ImageLimits& limits = {});
    // Every frame composited to the full canvas, with its delay (0 or missing: 0.1 s). Nothing for
    // data that is not a whole GIF or has more than maxFrames frames.
    static std::optional<AnimatedImage> decodeGif(std::string_view data,
                                                  const ImageLimits& limits = {});
    // Quality from 0 to 1. Alpha is dropped.
    static std::optional<std::string> encodeJpeg(const Bitmap& image, double quality);
    // Lossless, alpha kept.
    static std::optional<std::string> encodePng(const Bitmap& image);

    // Whether the bitmap's pixel buffer matches its size.
    static bool isWellFormed(const Bitmap& image);
};
