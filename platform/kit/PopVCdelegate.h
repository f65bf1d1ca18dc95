#pragma once

// What a popover's delegate hears when a touch outside the popover dismissed it: the
// popover's category. A dismissal by the owner tells nothing.
struct PopVCdelegate {
    virtual ~PopVCdelegate() = default;
    virtual void arrowdownmiss(int category) = 0;
};
