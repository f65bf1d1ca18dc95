#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/uikit/UINavigationController.h"

enum class UIImagePickerControllerSourceType { PhotoLibrary, Camera, SavedPhotosAlbum };

class UIImagePickerController;

namespace UIImagePickerControllerDelegate {
struct DidFinishPicking {
    virtual ~DidFinishPicking() = default;
    // info: "UIImagePickerControllerMediaType" and, for a movie, "UIImagePickerControllerMediaURL".
    virtual void didFinishPickingMediaWithInfo(
        const std::shared_ptr<UIImagePickerController>& picker, const json& info) = 0;
};
}  // namespace UIImagePickerControllerDelegate

// The system's picker of photos and movies. There is no camera on this system unless a test
// says so; what a person picks comes from finishPicking.
class UIImagePickerController : public UINavigationController {
  public:
    static bool isSourceTypeAvailable(UIImagePickerControllerSourceType source);
    static void setSourceTypeAvailable(UIImagePickerControllerSourceType source, bool available);
    // The media types a source offers: images first, then movies.
    static std::vector<std::string> availableMediaTypesForSourceType(
        UIImagePickerControllerSourceType source);

    UIImagePickerControllerSourceType sourceType() const { return source_; }
    void setSourceType(UIImagePickerControllerSourceType source) { source_ = source; }
    const std::vector<std::string>& mediaTypes() const { return mediaTypes_; }
    void setMediaTypes(std::vector<std::string> types) { mediaTypes_ = std::move(types); }
    bool allowsEditing() const { return allowsEditing_; }
    void setAllowsEditing(bool allows) { allowsEditing_ = allows; }
    std::shared_ptr<NSObject> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<NSObject>& delegate) { delegate_ = delegate; }

    // The person picked something: the delegate is told.
    void finishPicking(const json& info);

  private:
    UIImagePickerControllerSourceType source_ = UIImagePickerControllerSourceType::PhotoLibrary;
    std::vector<std::string> mediaTypes_{"public.image"};
    bool allowsEditing_ = false;
    std::weak_ptr<NSObject> delegate_;
};
