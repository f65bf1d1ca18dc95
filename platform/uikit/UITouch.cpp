/*
 * Converts a touch's stored window point into a view's own coordinates.
 */
#include "platform/uikit/UITouch.h"

#include "platform/uikit/UIView.h"

CGPoint UITouch::locationInView(const UIView* view) const {
    return view ? view->convertPointFromView(location_, nullptr) : location_;
}
