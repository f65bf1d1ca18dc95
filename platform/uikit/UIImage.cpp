/*
 * Finds images by name or path and takes only their size from the file's header, leaving the
 * pixels undecoded. imageNamed asks the process-wide cache, then tries up to four files through
 * load() and remembers the image it finds. A miss is not remembered, so the next call searches
 * again.
 */
#include "platform/uikit/UIImage.h"

#include <map>

#include "platform/foundation/Files.h"
#include "platform/uikit/Resources.h"
#include "platform/uikit/UIScreen.h"

namespace {

std::map<std::string, std::shared_ptr<UIImage>>& cache() {
    static std::map<std::string, std::shared_ptr<UIImage>> images;
    return images;
}

// Goes through unsigned char, since a plain char may be signed and 0xFF would then become a huge
// number.
unsigned byteAt(std::string_view d, std::size_t i) {
    return static_cast<unsigned char>(d[i]);
}
unsigned big16(std::string_view d, std::size_t i) {
    return byteAt(d, i) << 8 | byteAt(d, i + 1);
}
unsigned big32(std::string_view d, std::size_t i) {
    return big16(d, i) << 16 | big16(d, i + 2);
}
unsigned little16(std::string_view d, std::size_t i) {
    return byteAt(d, i + 1) << 8 | byteAt(d, i);
}

// Walks the segments after the two-byte start mark up to the first frame header, which holds the
// height before the width. A segment's length counts its own two bytes but not the marker's, so a
// length of 16 moves on by 18.
std::optional<CGSize> jpegSize(std::string_view d) {
    std::size_t i = 2;
    while (i + 9 < d.size()) {
        if (byteAt(d, i) != 0xFF) return std::nullopt;
        unsigned marker = byteAt(d, i + 1);
        // C4, C8 and CC lie within the range but do not start a frame.
        bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) return CGSize{double(big16(d, i + 7)), double(big16(d, i + 5))};
        i += 2 + big16(d, i + 2);
    }
    return std::nullopt;
}

std::string withExtension(const std::string& name) {
    return name.find('.') == std::string::npos ? name + ".png" : name;
}

std::string retinaName(const std::string& name) {
    auto dot = name.rfind('.');
    return name.substr(0, dot) + "@2x" + name.substr(dot);
}

std::shared_ptr<UIImage> load(const std::string& file, double scale, const std::string& name) {
    auto path = Resources::pathFor(file);
    if (path.empty()) return nullptr;
    auto data = Files::read(path);
    if (!data) return nullptr;
    auto size = UIImage::headerSize(*data);
    if (!size) return nullptr;
    auto image = std::make_shared<UIImage>(*size, scale, name);
    image->setSourcePath(path.string());
    return image;
}

}  // namespace

// A scale of zero or less becomes 1, which keeps size() from dividing by zero. At scale 2, 64
// pixels are 32 points.
UIImage::UIImage(CGSize pixelSize, double scale, std::string name)
    : pixels_(pixelSize), scale_(scale > 0 ? scale : 1), name_(std::move(name)) {}

CGSize UIImage::size() const {
    return {pixels_.width / scale_, pixels_.height / scale_};
}

std::optional<CGSize> UIImage::headerSize(std::string_view d) {
    // The 24 bytes reach to the end of the height, so the reads stay within the data.
    if (d.size() >= 24 && d.substr(0, 8) == "\x89PNG\r\n\x1a\n" && d.substr(12, 4) == "IHDR")
        return CGSize{double(big32(d, 16)), double(big32(d, 20))};
    if (d.size() >= 10 && (d.substr(0, 6) == "GIF87a" || d.substr(0, 6) == "GIF89a"))
        return CGSize{double(little16(d, 6)), double(little16(d, 8))};
    if (d.size() >= 4 && byteAt(d, 0) == 0xFF && byteAt(d, 1) == 0xD8) return jpegSize(d);
    return std::nullopt;
}

std::shared_ptr<UIImage> UIImage::imageNamed(const std::string& name) {
    if (name.empty()) return nullptr;
    auto& images = cache();
    if (auto found = images.find(name); found != images.end()) return found->second;
    std::string file = withExtension(name);
    std::shared_ptr<UIImage> image;
    // The scale goes with the file found, not with the screen: a plain file used on a scale 2
    // screen still gets scale 1.
    if (UIScreen::mainScreen()->scale() >= 2) image = load(retinaName(file), 2, name);
    if (!image) image = load(file, 1, name);
    // The screens' own images live in a folder of their own.
    if (!image && UIScreen::mainScreen()->scale() >= 2)
        image = load("images/" + retinaName(file), 2, name);
    if (!image) image = load("images/" + file, 1, name);
    // Stored under the name asked for, so "a" and "a.png" have separate entries.
    if (image) images[name] = image;
    return image;
}

std::shared_ptr<UIImage> UIImage::imageWithContentsOfFile(const std::string& path) {
    auto data = Files::read(path);
    if (!data) return nullptr;
    auto size = headerSize(*data);
    if (!size) return nullptr;
    bool retina = path.find("@2x.") != std::string::npos;
    auto image = std::make_shared<UIImage>(*size, retina ? 2 : 1, "");
    image->setSourcePath(path);
    return image;
}

void UIImage::clearCache() {
    cache().clear();
}
