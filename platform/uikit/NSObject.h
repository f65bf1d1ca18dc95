#pragma once

#include <memory>
#include <string>

class Outlets;

// Common root of the platform's objects, so that targets, senders and delegates can be held
// and checked (dynamic_cast) uniformly.
class NSObject : public std::enable_shared_from_this<NSObject> {
  public:
    virtual ~NSObject() = default;

    // The outlets and actions that interface files may bind on this object; classes that own
    // an interface file return their own table.
    virtual const Outlets& outlets();
    // The class's name, as interface files, the automation and screen dumps spell it.
    std::string className() const;

    // This object as a T; null for an object not held by a shared_ptr (or not a T).
    template <class T>
    std::shared_ptr<T> self() {
        return std::dynamic_pointer_cast<T>(weak_from_this().lock());
    }
    template <class T>
    std::weak_ptr<T> weakSelf() {
        return self<T>();
    }
};

using id = std::shared_ptr<NSObject>;

// The demangled, unqualified name of a dynamic type.
std::string classNameOf(const std::type_info& type);
