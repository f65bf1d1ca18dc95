#pragma once

// Declares a property: a getter of its own name, a setter with the given name, and the stored
// value. Use it in a public section; the section stays public after it.
#define QW_PROPERTY(Type, name, setter) \
  public:                               \
    const Type& name() const {          \
        return name##_;                 \
    }                                   \
    void setter(const Type& value) {    \
        name##_ = value;                \
    }                                   \
                                        \
  private:                              \
    Type name##_{};                     \
                                        \
  public:
