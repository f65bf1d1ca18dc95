#include "util/FLViewFrameUtil.h"

#include "platform/uikit/UIView.h"

int FLViewFrameUtil::setTop(int top, UIView& view) {
    CGRect frame = view.frame();
    frame.origin.y = top;
    view.setFrame(frame);
    return static_cast<int>(top + frame.size.height);
}

int FLViewFrameUtil::setLeft(int left, UIView& view) {
    CGRect frame = view.frame();
    frame.origin.x = left;
    view.setFrame(frame);
    return static_cast<int>(left + frame.size.width);
}

int FLViewFrameUtil::setHeight(int height, UIView& view) {
    CGRect frame = view.frame();
    frame.size.height = height;
    view.setFrame(frame);
    return static_cast<int>(height + frame.origin.y);
}
