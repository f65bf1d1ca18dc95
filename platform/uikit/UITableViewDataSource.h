#pragma once

#include <memory>

#include "platform/uikit/NSIndexPath.h"

class UITableView;
class UITableViewCell;

// The parts of a table's data source; a table without NumberOfSections has one section, one
// without NumberOfRows or CellForRow shows no rows.
namespace UITableViewDataSource {
struct NumberOfSections {
    virtual ~NumberOfSections() = default;
    virtual int numberOfSectionsInTableView(const std::shared_ptr<UITableView>& tableView) = 0;
};
struct NumberOfRows {
    virtual ~NumberOfRows() = default;
    virtual int numberOfRowsInSection(const std::shared_ptr<UITableView>& tableView,
                                      int section) = 0;
};
struct CellForRow {
    virtual ~CellForRow() = default;
    virtual std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        const std::shared_ptr<UITableView>& tableView, const NSIndexPath& indexPath) = 0;
};
}  // namespace UITableViewDataSource
