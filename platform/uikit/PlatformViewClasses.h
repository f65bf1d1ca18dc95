#pragma once

#include <vector>

#include "platform/uikit/ViewClasses.h"

// The tables of the platform's own view classes for interface files. Every view takes
// backgroundColor, alpha, hidden, tag, userInteractionEnabled, clipsToBounds and the layer's
// fields as "layer.cornerRadius", "layer.borderWidth", "layer.borderColor", "layer.shadowColor",
// "layer.shadowOffset", "layer.shadowOpacity", "layer.shadowRadius"; each class adds the
// properties of its own table in the .cpp. Value formats are in PropertyValues.h.
class PlatformViewClasses {
  public:
    static std::vector<ViewClass> all();
};
