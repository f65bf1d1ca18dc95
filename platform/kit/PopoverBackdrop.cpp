#include "platform/kit/PopoverBackdrop.h"

PopoverBackdrop::PopoverBackdrop(const CGRect& frame, Touched touched)
    : UIView(frame), touched_(std::move(touched)) {
    setBackgroundColor(UIColor::clearColor());
}

bool PopoverBackdrop::receiveTap(CGPoint) {
    // Copied first: the report may disconnect this backdrop.
    auto touched = touched_;
    if (touched) touched();
    return true;
}
