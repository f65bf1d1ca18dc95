#pragma once

#include <vector>

#include "platform/uikit/ViewClasses.h"

// The tables of the platform's own view classes for interface files.
class PlatformViewClasses {
  public:
    static std::vector<ViewClass> all();
};
