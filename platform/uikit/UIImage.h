#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/imaging/ImageCodec.h"
#include "platform/uikit/DisplayChanges.h"
#include "platform/uikit/Geometry.h"

// An image: its size in points, its scale, the resource name it was loaded by and, for images
// made from data, the decoded pixels.
class UIImage {
  public:
    UIImage(CGSize pixelSize, double scale, std::string name);

    // The resource of that name ("qw_next.png"; without an extension ".png" is tried); on a
    // screen of scale 2 the "@2x" file is preferred. Nothing when no readable image is there.
    // Images by name are cached as the framework does.
    static std::shared_ptr<UIImage> imageNamed(const std::string& name);
    static std::shared_ptr<UIImage> imageWithContentsOfFile(const std::string& path);
    // Decodes untrusted data within the size caps; nothing for broken or oversized data.
    static std::shared_ptr<UIImage> imageWithData(std::string_view data,
                                                  const ImageLimits& limits = {});
    static void clearCache();

    CGSize size() const;
    double scale() const { return scale_; }
    const std::string& name() const { return name_; }
    // The pixels: decoded from data at once, from a resource file on first use; nothing when
    // the file cannot be decoded.
    const std::optional<Bitmap>& bitmap() const;
    void setBitmap(Bitmap bitmap) {
        bitmap_ = std::move(bitmap);
        drawing_.reset();
        DisplayChanges::mark();
    }
    // What the drawing layer made of the pixels (its own surface), kept with the image so that
    // each frame draws it without converting the pixels again; dropped when they change.
    const std::shared_ptr<void>& drawing() const { return drawing_; }
    void setDrawing(std::shared_ptr<void> drawing) const { drawing_ = std::move(drawing); }
    void setSourcePath(std::string path) { path_ = std::move(path); }

    // Width and height from a PNG, GIF or JPEG file's header, without decoding it.
    static std::optional<CGSize> headerSize(std::string_view data);

  private:
    CGSize pixels_;
    double scale_;
    std::string name_;
    mutable std::optional<Bitmap> bitmap_;
    mutable std::shared_ptr<void> drawing_;
    std::string path_;
};

// The image as JPEG data (quality 0 to 1) or PNG data; nothing when it has no pixels.
std::optional<std::string> UIImageJPEGRepresentation(const std::shared_ptr<UIImage>& image,
                                                     double quality);
std::optional<std::string> UIImagePNGRepresentation(const std::shared_ptr<UIImage>& image);
