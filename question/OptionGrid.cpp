/*
 * Computes one button's frame per call and keeps no state. Each call repeats the fit test and the
 * regrouping, so all buttons of a page need the same count, pattern and holder to land in one
 * grid.
 */
#include "question/OptionGrid.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kGap = 2;

bool fits(int count, int columns, double down, const OptionGrid::Pattern& p, CGSize holder) {
    // Rounds up: 7 buttons in 4 columns need 2 rows.
    int rows = (count + columns - 1) / columns;
    double right = p.first.minX() + (columns - 1) * p.across + p.first.size.width;
    double bottom = p.first.minY() + (rows - 1) * down + p.first.size.height;
    return right <= holder.width && bottom <= holder.height;
}

}  // namespace

CGRect OptionGrid::frameOf(int index, int count, const Pattern& p, CGSize holder) {
    const CGSize size = p.first.size;
    int columns = p.columns > 0 ? p.columns : std::max(count, 1);
    double down = p.down;
    if (!fits(count, columns, down, p, holder)) {
        double room = holder.width - p.first.minX() - size.width;
        // With the first button at x 10, 40 wide, a step of 50 and a holder 200 wide, room is 150,
        // giving 3 + 1 = 4 columns. The lower bound of 1 keeps the divisions below valid.
        columns =
            std::clamp(static_cast<int>(std::floor(room / p.across)) + 1, 1, std::max(count, 1));
        int rows = (count + columns - 1) / columns;
        if (rows > 1) {
            double closed = (holder.height - p.first.minY() - size.height) / (rows - 1);
            // Rows stay at least a button's height plus 2 points apart, so they cannot overlap.
            down = std::max(size.height + kGap, std::min(down, closed));
        }
    }
    return CGRectMake(p.first.minX() + (index % columns) * p.across,
                      p.first.minY() + (index / columns) * down, size.width, size.height);
}
