#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/uikit/NSObject.h"

class UIView;

// One outlet or action that an interface file may bind on an object.
struct OutletEntry {
    enum class Kind { Outlet, Action };
    Kind kind = Kind::Outlet;
    std::string name;
    // Outlets: whether the view fits (an error text, empty when it does), and storing it.
    std::function<std::string(NSObject& owner, const std::shared_ptr<UIView>& view)> check;
    std::function<void(NSObject& owner, const std::shared_ptr<UIView>& view)> bind;
    // Actions: calls the action with its sender.
    std::function<void(NSObject& owner, const id& sender)> invoke;
};

// The table of outlets and actions a class declares beside itself.
class Outlets {
  public:
    Outlets() = default;
    Outlets(std::initializer_list<OutletEntry> entries) : entries_(entries) {}
    // A subclass's table: the base's entries and its own.
    Outlets(const Outlets& base, std::initializer_list<OutletEntry> entries);

    const OutletEntry* find(OutletEntry::Kind kind, const std::string& name) const;
    const std::vector<OutletEntry>& entries() const { return entries_; }

  private:
    std::vector<OutletEntry> entries_;
};

namespace outlet_detail {
std::string ownerMismatch(const std::string& name);
std::string classMismatch(const std::string& name, const UIView& view, const std::type_info& want);

template <class T, class V, class Store>
OutletEntry makeOutlet(std::string name, Store store) {
    OutletEntry entry;
    entry.kind = OutletEntry::Kind::Outlet;
    entry.name = name;
    entry.check = [name](NSObject& owner, const std::shared_ptr<UIView>& view) {
        if (!dynamic_cast<T*>(&owner)) return ownerMismatch(name);
        if (!std::dynamic_pointer_cast<V>(view)) return classMismatch(name, *view, typeid(V));
        return std::string();
    };
    entry.bind = [store](NSObject& owner, const std::shared_ptr<UIView>& view) {
        auto* target = dynamic_cast<T*>(&owner);
        auto typed = std::dynamic_pointer_cast<V>(view);
        if (target && typed) store(*target, typed);
    };
    return entry;
}
}  // namespace outlet_detail

// A strong outlet: the owner keeps the view.
template <class T, class V>
OutletEntry outlet(std::string name, std::shared_ptr<V> T::*member) {
    return outlet_detail::makeOutlet<T, V>(
        std::move(name), [member](T& owner, const std::shared_ptr<V>& v) { owner.*member = v; });
}

// A weak outlet: the view stays alive through its superview.
template <class T, class V>
OutletEntry outlet(std::string name, std::weak_ptr<V> T::*member) {
    return outlet_detail::makeOutlet<T, V>(
        std::move(name), [member](T& owner, const std::shared_ptr<V>& v) { owner.*member = v; });
}

// An action with its sender ("actNext:").
template <class T>
OutletEntry action(std::string name, void (T::*method)(const id& sender)) {
    OutletEntry entry;
    entry.kind = OutletEntry::Kind::Action;
    entry.name = std::move(name);
    entry.invoke = [method](NSObject& owner, const id& sender) {
        if (auto* target = dynamic_cast<T*>(&owner)) (target->*method)(sender);
    };
    return entry;
}

// An action without a sender ("showMain").
template <class T>
OutletEntry action(std::string name, void (T::*method)()) {
    OutletEntry entry;
    entry.kind = OutletEntry::Kind::Action;
    entry.name = std::move(name);
    entry.invoke = [method](NSObject& owner, const id&) {
        if (auto* target = dynamic_cast<T*>(&owner)) (target->*method)();
    };
    return entry;
}
