#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/imaging/ImageCodec.h"

// The device's photo album: a folder "Photos" in the home folder with one PNG per saved image
// (PNG keeps every pixel and the alpha of an image that came from a GIF).
class PhotoAlbum {
  public:
    // Empty text on success, else the error's description.
    using Completion = std::function<void(const std::string& error)>;

    static std::filesystem::path folder();
    // Encodes and writes on the background queue; the completion then runs on the main run loop,
    // never before save() has returned. A saved image never replaces an earlier one.
    static void save(Bitmap image, Completion completion);
    // The saved images, oldest first.
    static std::vector<std::filesystem::path> photos();
};
