/*
 * Looks up a page's pictures by exact source string and grows the set by copying, so a reader
 * holding an earlier set sees no change.
 */
#include "platform/uikit/HtmlImages.h"

#include "platform/uikit/UIImage.h"

std::shared_ptr<UIImage> HtmlImages::imageFor(const std::string& source) const {
    auto it = images_.find(source);
    return it == images_.end() ? nullptr : it->second;
}

std::optional<CGSize> HtmlImages::sizeOf(const std::string& source) const {
    auto image = imageFor(source);
    if (!image) return std::nullopt;
    return image->size();
}

std::shared_ptr<const HtmlImages> HtmlImages::adding(const std::string& source,
                                                     std::shared_ptr<UIImage> image) const {
    // The copy shares the picture objects; a source already present gets the new picture.
    auto copy = std::make_shared<HtmlImages>(*this);
    copy->images_[source] = std::move(image);
    return copy;
}
