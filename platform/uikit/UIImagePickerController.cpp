/*
 * Keeps a process-wide table of the sources that are available and passes a finished pick on to
 * the delegate. All pickers share the table, so a change made through setSourceTypeAvailable lasts
 * until it is set back. An unavailable source offers no media types.
 */
#include "platform/uikit/UIImagePickerController.h"

#include <map>

namespace {
std::map<UIImagePickerControllerSourceType, bool>& availability() {
    static std::map<UIImagePickerControllerSourceType, bool> table{
        {UIImagePickerControllerSourceType::PhotoLibrary, true},
        {UIImagePickerControllerSourceType::Camera, false},
        {UIImagePickerControllerSourceType::SavedPhotosAlbum, true},
    };
    return table;
}
}  // namespace

bool UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceType source) {
    // The lookup adds a source missing from the table as false, so it reads as unavailable.
    return availability()[source];
}

void UIImagePickerController::setSourceTypeAvailable(UIImagePickerControllerSourceType source,
                                                     bool available) {
    availability()[source] = available;
}

std::vector<std::string> UIImagePickerController::availableMediaTypesForSourceType(
    UIImagePickerControllerSourceType source) {
    if (!isSourceTypeAvailable(source)) return {};
    return {"public.image", "public.movie"};
}

void UIImagePickerController::finishPicking(const json& info) {
    // The locked pointer keeps the delegate alive through the call. One that is gone or does not
    // implement DidFinishPicking is passed over.
    auto target = delegate();
    auto* picking = dynamic_cast<UIImagePickerControllerDelegate::DidFinishPicking*>(target.get());
    if (!picking) return;
    picking->didFinishPickingMediaWithInfo(
        std::static_pointer_cast<UIImagePickerController>(shared_from_this()), info);
}
