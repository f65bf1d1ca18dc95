/*
 * Splits a table delegate into small interfaces of one call each, so that an object takes on just
 * the parts it wants. Each call passes the table first, which lets one delegate serve several
 * tables.
 */
#pragma once

#include <memory>

#include "platform/uikit/NSIndexPath.h"

// Passing references to shared pointers needs no full definition of these types.
class UITableView;
class UITableViewCell;

// The optional parts of a table's delegate (which is also its scroll view delegate).
namespace UITableViewDelegate {
// Asked by index path, so rows may differ in height.
struct HeightForRow {
    virtual ~HeightForRow() = default;
    virtual double heightForRowAtIndexPath(const std::shared_ptr<UITableView>& tableView,
                                           const NSIndexPath& indexPath) = 0;
};
// The cell is handed over along with its place, so the delegate need not look it up.
struct WillDisplayCell {
    virtual ~WillDisplayCell() = default;
    virtual void willDisplayCell(const std::shared_ptr<UITableView>& tableView,
                                 const std::shared_ptr<UITableViewCell>& cell,
                                 const NSIndexPath& indexPath) = 0;
};
struct DidSelectRow {
    virtual ~DidSelectRow() = default;
    virtual void didSelectRowAtIndexPath(const std::shared_ptr<UITableView>& tableView,
                                         const NSIndexPath& indexPath) = 0;
};
struct DidDeselectRow {
    virtual ~DidDeselectRow() = default;
    virtual void didDeselectRowAtIndexPath(const std::shared_ptr<UITableView>& tableView,
                                           const NSIndexPath& indexPath) = 0;
};
}  // namespace UITableViewDelegate
