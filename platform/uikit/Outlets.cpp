/*
 * Builds and searches the tables that tie names in interface files to members of a class, and
 * words the errors for views that do not fit.
 */
#include "platform/uikit/Outlets.h"

#include "platform/uikit/UIView.h"

// The base's entries are copied, and they come first.
Outlets::Outlets(const Outlets& base, std::initializer_list<OutletEntry> entries)
    : entries_(base.entries_) {
    entries_.insert(entries_.end(), entries.begin(), entries.end());
}

// The first match wins, so a base entry is found before a subclass entry of the same kind and
// name. The pointer is good only as long as the table lives.
const OutletEntry* Outlets::find(OutletEntry::Kind kind, const std::string& name) const {
    for (const auto& entry : entries_) {
        if (entry.kind == kind && entry.name == name) return &entry;
    }
    return nullptr;
}

namespace outlet_detail {

std::string ownerMismatch(const std::string& name) {
    return "outlet " + name + " does not belong to the owner's class";
}

std::string classMismatch(const std::string& name, const UIView& view, const std::type_info& want) {
    return "outlet " + name + " wants a " + classNameOf(want) + " but the file has a " +
           view.className();
}

}  // namespace outlet_detail
