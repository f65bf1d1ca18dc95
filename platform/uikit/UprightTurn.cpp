/*
 * Works out the quarter turn missing between the screen's content and the parent, then sets a
 * view's transform, bounds and centre to make it up.
 */
#include "platform/uikit/UprightTurn.h"

#include <cmath>

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIView.h"

namespace {

// The turn the view and its superviews already give, to the nearest quarter.
int quartersOf(const UIView& view) {
    double angle = 0;
    for (const UIView* v = &view; v; v = v->superview()) angle += v->transform().rotationAngle();
    return static_cast<int>(std::lround(angle / (M_PI / 2)));
}

// Bounds and centre are set instead of the frame, which for a turned view is only the box around
// it.
void turn(UIView& view, const UIView& parent, CGSize size, double angle) {
    view.setTransform(CGAffineTransform::rotation(angle));
    view.setBounds({{0, 0}, size});
    const CGRect& area = parent.bounds();
    view.setCenter({area.midX(), area.midY()});
}

}  // namespace

double UprightTurn::needed(const UIView& parent) {
    int quarters = static_cast<int>(std::lround(UIApplication::sharedApplication()->contentTurn() /
                                                (M_PI / 2))) -
                   quartersOf(parent);
    // The remainder keeps its sign in C++: 0 - 1 gives -1, which becomes 3, returned below as
    // -pi/2.
    quarters = ((quarters % 4) + 4) % 4;
    return quarters == 3 ? -M_PI / 2 : quarters * M_PI / 2;
}

void UprightTurn::cover(UIView& view, const UIView& parent) {
    double angle = needed(parent);
    CGSize size = parent.bounds().size;
    // The sine is near 1 or -1 for a quarter turn and near 0 otherwise. A 320 by 480 parent gives
    // 480 by 320, which covers 320 by 480 once turned.
    if (std::abs(std::sin(angle)) > 0.5) size = {size.height, size.width};
    turn(view, parent, size, angle);
}

void UprightTurn::centre(UIView& view, const UIView& parent) {
    turn(view, parent, view.bounds().size, needed(parent));
}
