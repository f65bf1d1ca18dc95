#pragma once

#include <compare>
#include <string>

// A row of a section of a table; ordered by section, then row.
class NSIndexPath {
  public:
    NSIndexPath() = default;
    static NSIndexPath indexPathForRow(int row, int section) { return NSIndexPath(section, row); }

    int section() const { return section_; }
    int row() const { return row_; }
    auto operator<=>(const NSIndexPath&) const = default;
    std::string description() const;

  private:
    NSIndexPath(int section, int row) : section_(section), row_(row) {}

    int section_ = 0;
    int row_ = 0;
};
