// Image bytes through every decoder, within small caps so that a run stays fast.
#include <cstdlib>
#include <string_view>

#include "platform/imaging/ImageCodec.h"

// Aborts when a decoded picture or animation frame does not hold exactly four bytes per pixel;
// input a decoder refuses passes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ImageLimits limits;
    limits.maxWidth = limits.maxHeight = 512;
    // One full RGBA frame is 512 * 512 * 4 = 1048576 bytes; the last 4 leaves room for four of
    // them.
    limits.maxDecodedBytes = 512 * 512 * 4 * 4;
    if (auto image = ImageCodec::decode(bytes, limits)) {
        if (image->rgba.size() != static_cast<size_t>(image->width) * image->height * 4)
            std::abort();
    }
    if (auto frames = ImageCodec::decodeGif(bytes, limits))
        for (const auto& frame : frames->frames)
            if (frame.rgba.size() != static_cast<size_t>(frame.width) * frame.height * 4)
                std::abort();
    return 0;
}
