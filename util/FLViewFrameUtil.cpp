/*
 * Changes one part of a view's frame by reading it, editing the copy and setting it back, then
 * returns the far edge for placing the next view. With top 10 and height 20.5, setTop returns 30.
 */
#include "util/FLViewFrameUtil.h"

#include "platform/uikit/UIFont.h"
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
    // Uses the current origin, so a later setTop makes this result stale.
    return static_cast<int>(height + frame.origin.y);
}

int FLViewFrameUtil::setWidth(int width, UIView& view) {
    CGRect frame = view.frame();
    frame.size.width = width;
    view.setFrame(frame);
    return static_cast<int>(width + frame.origin.x);
}

int FLViewFrameUtil::getLabHeight(const std::string& text, int fontSize, int width) {
    // The huge height leaves the text free to wrap onto as many lines as the width demands.
    CGSize size = sizeWithFont(text, UIFont::systemFontOfSize(fontSize), {double(width), 999999},
                               NSLineBreakMode::WordWrapping);
    return static_cast<int>(size.height);
}

void FLViewFrameUtil::setCornerRadius(int, UIView& view) {
    view.layer().cornerRadius = 4;
    view.setClipsToBounds(true);
}
