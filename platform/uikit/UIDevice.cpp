/*
 * Keeps one shared device for the whole process and compares versions as numbers, unreadable text
 * counting as 0.
 */
#include "platform/uikit/UIDevice.h"

#include <cstdlib>

#include "platform/foundation/NumberText.h"

std::shared_ptr<UIDevice> UIDevice::currentDevice() {
    static auto device = std::make_shared<UIDevice>();
    return device;
}

bool UIDevice::isSystemAtLeast(double version) const {
    return NumberText::leading(version_).value_or(0) >= version;
}
