/*
 * Holds one shared device for the process and compares its version as a number, so "7.1.2" counts
 * as 7.1.
 */
#include "platform/uikit/UIDevice.h"

#include <cstdlib>

std::shared_ptr<UIDevice> UIDevice::currentDevice() {
    static auto device = std::make_shared<UIDevice>();
    return device;
}

bool UIDevice::isSystemAtLeast(double version) const {
    return std::strtod(version_.c_str(), nullptr) >= version;
}
