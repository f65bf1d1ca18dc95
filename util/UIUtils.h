#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UITableViewCell.h"

class UITableView;

// Table cells from interface files.
class UIUtils {
  public:
    // A reused cell of the table with the file's name as identifier (tag 0), or a new cell, the
    // first object of the file (tag 1, no selection style); nothing when the file does not load
    // or holds no cell.
    static std::shared_ptr<UITableViewCell> newCellByNibName(
        const std::shared_ptr<UITableView>& table, const std::string& nibName);
    static std::shared_ptr<UITableViewCell> newCellByNibName(
        const std::shared_ptr<UITableView>& table, const std::string& nibName,
        UITableViewCellSelectionStyle style);
};
