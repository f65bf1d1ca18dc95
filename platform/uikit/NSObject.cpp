/*
 * Supplies the defaults of the root class: an empty outlet table and a class name taken from the
 * object's dynamic type.
 */
#include "platform/uikit/NSObject.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/uikit/Outlets.h"

const Outlets& NSObject::outlets() {
    static const Outlets none;
    return none;
}

std::string NSObject::className() const {
    return classNameOf(typeid(*this));
}

// The demangled text is allocated with malloc, hence the free, which accepts null too. "ui::Panel"
// becomes "Panel"; if demangling fails, the mangled name is used.
std::string classNameOf(const std::type_info& type) {
    int status = 0;
    char* plain = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : type.name();
    std::free(plain);
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}
