#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/Geometry.h"

class UIImage;

// The pictures of one page that have arrived, by the source address written in the page. A page
// lays a picture out at its natural size once it is here, and keeps a box of the size its
// attributes (or the placeholder) give until then, or when it never comes.
class HtmlImages {
  public:
    // The caps of the client's image loader: larger answers and longer waits are failures; the
    // decoder's own size caps apply besides.
    static constexpr std::size_t kMaxBytes = 8 * 1024 * 1024;
    static constexpr double kTimeout = 30.0;
    // A page asks for at most this many pictures; the rest keep their boxes.
    static constexpr std::size_t kMaxPictures = 32;

    // Nothing when the picture is not here.
    std::shared_ptr<UIImage> imageFor(const std::string& source) const;
    std::optional<CGSize> sizeOf(const std::string& source) const;
    // A copy with the picture added.
    std::shared_ptr<const HtmlImages> adding(const std::string& source,
                                             std::shared_ptr<UIImage> image) const;
    std::size_t count() const { return images_.size(); }

  private:
    std::map<std::string, std::shared_ptr<UIImage>> images_;
};
