#pragma once

#include <optional>
#include <string_view>

#include "platform/imaging/ImageCodec.h"

// GIF through giflib, read record by record so that every size is checked before it is used.
// Used by ImageCodec, which has checked the magic bytes and the byte cap.
class GifDecoder {
  public:
    enum class Frames { First, All };

    static bool matches(std::string_view data);
    // Frames composited to the full canvas as browsers do: transparent at the start, the
    // transparent colour left out, each frame's disposal applied before the next is drawn.
    // With Frames::All a file of more than limits.maxFrames frames is refused.
    static std::optional<AnimatedImage> decode(std::string_view data, const ImageLimits& limits,
                                               Frames frames);
};
