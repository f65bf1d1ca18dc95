#pragma once

#include <memory>

#include "platform/uikit/DisplayChanges.h"
#include "platform/uikit/Geometry.h"

// The main screen: 320×480 points by default, 320×568 on a tall phone; settable for tests.
class UIScreen {
  public:
    static std::shared_ptr<UIScreen> mainScreen();

    CGRect bounds() const { return bounds_; }
    void setBounds(const CGRect& bounds) {
        if (bounds != bounds_) DisplayChanges::mark();
        bounds_ = bounds;
    }
    double scale() const { return scale_; }
    void setScale(double scale) { scale_ = scale; }
    // Height in pixels: 960 or 1136 on the phones the client knows.
    double pixelHeight() const { return bounds_.size.height * scale_; }
    // A phone of 320×480 or 320×568 points at scale 2.
    void setTallPhone(bool tall);
    // Back to 320×480 at scale 2.
    void reset();

  private:
    CGRect bounds_{{0, 0}, {320, 480}};
    double scale_ = 2.0;
};
