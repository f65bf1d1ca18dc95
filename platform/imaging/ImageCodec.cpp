/*
 * Checks what callers pass in, then hands it to the codec for its format. Decoding tests the byte
 * cap before looking at the data and picks the codec by its opening bytes; encoding first tests
 * that the pixel buffer fits the stated size. Failures of either kind come back as an empty
 * result.
 */
#include "platform/imaging/ImageCodec.h"

#include "platform/imaging/GifDecoder.h"
#include "platform/imaging/JpegCodec.h"
#include "platform/imaging/PngCodec.h"

// The codecs may allocate; a failed allocation is a refused image, never an exception.

std::optional<Bitmap> ImageCodec::decode(std::string_view data, const ImageLimits& limits) {
    if (data.size() > limits.maxBytes) return std::nullopt;
    try {
        if (PngCodec::matches(data)) return PngCodec::decode(data, limits);
        if (JpegCodec::matches(data)) return JpegCodec::decode(data, limits);
        if (!GifDecoder::matches(data)) return std::nullopt;
        auto gif = GifDecoder::decode(data, limits, GifDecoder::Frames::First);
        if (!gif) return std::nullopt;
        // front() is valid because the decoder returns an image only with at least one frame.
        return std::move(gif->frames.front());
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<AnimatedImage> ImageCodec::decodeGif(std::string_view data,
                                                   const ImageLimits& limits) {
    if (data.size() > limits.maxBytes || !GifDecoder::matches(data)) return std::nullopt;
    try {
        return GifDecoder::decode(data, limits, GifDecoder::Frames::All);
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<std::string> ImageCodec::encodeJpeg(const Bitmap& image, double quality) {
    // The encoder steps through the buffer by width and height alone, so a shorter one would be
    // read past its end.
    if (!isWellFormed(image)) return std::nullopt;
    try {
        return JpegCodec::encode(image, quality);
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<std::string> ImageCodec::encodePng(const Bitmap& image) {
    if (!isWellFormed(image)) return std::nullopt;
    try {
        return PngCodec::encode(image);
    } catch (...) {
        return std::nullopt;
    }
}

bool ImageCodec::isWellFormed(const Bitmap& image) {
    // Signs are tested first, since a negative size would wrap in the casts. A 2 by 3 bitmap needs
    // exactly 24 bytes.
    return image.width > 0 && image.height > 0 &&
           image.rgba.size() ==
               static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
}
