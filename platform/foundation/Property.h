#pragma once

#include <utility>

// Declares a property: a getter of its own name, a setter with the given name, and the stored
// value. Use it in a public section; the section stays public after it. A value handed over as
// a temporary is moved in, not copied.
#define QW_PROPERTY(Type, name, setter) \
  public:                               \
    const Type& name() const {          \
        return name##_;                 \
    }                                   \
    void setter(const Type& value) {    \
        name##_ = value;                \
    }                                   \
    void setter(Type&& value) {         \
        name##_ = std::move(value);     \
    }                                   \
                                        \
  private:                              \
    Type name##_{};                     \
                                        \
  public:
