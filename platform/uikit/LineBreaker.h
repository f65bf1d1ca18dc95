#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Where a text may be broken into lines, by the Unicode line-breaking rules with the rules for
// Chinese they carry (no closing punctuation at a line's start, no opening one at its end).
class LineBreaker {
  public:
    struct Break {
        std::size_t position;  // in code points: the line may end before this one
        bool mandatory;        // after a line feed or another hard break
    };

    // The breaks of the text in order, its end included; positions count the text's code points.
    static std::vector<Break> breaks(std::u32string_view text);
};
