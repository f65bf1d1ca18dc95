#pragma once

#include "platform/uikit/Geometry.h"

// Where a page's option buttons go in their holder: at the frames the page lays them out by
// while those fit the holder, else in as many columns as its width takes, the rows closed up
// so that they stay within its height. A button outside its holder could be neither seen whole
// nor tapped.
class OptionGrid {
  public:
    struct Pattern {
        CGRect first;     // the first button
        double across;    // from one column to the next
        double down;      // from one row to the next
        int columns = 0;  // 0: all in one row
    };

    static CGRect frameOf(int index, int count, const Pattern& pattern, CGSize holder);
};
