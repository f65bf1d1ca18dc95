#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/UIScrollView.h"

class UIColor;
class UITableViewCell;

enum class UITableViewStyle { Plain, Grouped };
enum class UITableViewCellSeparatorStyle { None, SingleLine, SingleLineEtched };
enum class UITableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };
enum class UITableViewScrollPosition { None, Top, Middle, Bottom };

// A scroll view of rows in sections, asked of its data source. Only rows in the visible part
// have cells; a cell that leaves it goes to the pool of its reuse identifier, from which
// dequeueReusableCellWithIdentifier hands it out again. The data is first asked for at the
// first layout, and again on reloadData. Rows are 44 high unless the delegate says otherwise.
// A tap on a cell that none of its subviews takes selects the row and tells the delegate.
class UITableView : public UIScrollView {
  public:
    UITableView();
    explicit UITableView(const CGRect& frame, UITableViewStyle style = UITableViewStyle::Plain);

    UITableViewStyle style() const { return style_; }
    void setStyle(UITableViewStyle style) { style_ = style; }
    std::shared_ptr<NSObject> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::shared_ptr<NSObject>& dataSource);

    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height) { rowHeight_ = height; }
    UITableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(UITableViewCellSeparatorStyle style) {
        setShown(separatorStyle_, style);
    }
    const std::shared_ptr<UIColor>& separatorColor() const { return separatorColor_; }
    void setSeparatorColor(std::shared_ptr<UIColor> color) {
        setShown(separatorColor_, std::move(color));
    }
    const std::shared_ptr<UIView>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<UIView> view);
    const std::shared_ptr<UIView>& tableHeaderView() const { return headerView_; }
    void setTableHeaderView(std::shared_ptr<UIView> view);
    const std::shared_ptr<UIView>& tableFooterView() const { return footerView_; }
    void setTableFooterView(std::shared_ptr<UIView> view);
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }

    void reloadData();
    // The rows' heights are asked again; the visible ones among them get new cells.
    void reloadRowsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths,
                                UITableViewRowAnimation animation);
    std::shared_ptr<UITableViewCell> dequeueReusableCellWithIdentifier(
        const std::string& identifier);

    int numberOfSections() const { return static_cast<int>(sections_.size()); }
    int numberOfRowsInSection(int section) const;
    // The row's rectangle in content coordinates; empty for a row the table does not have.
    CGRect rectForRowAtIndexPath(const NSIndexPath& indexPath) const;
    // The visible cell of the row, if any.
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(const NSIndexPath& indexPath) const;
    std::optional<NSIndexPath> indexPathForCell(const UITableViewCell& cell) const;
    std::vector<std::shared_ptr<UITableViewCell>> visibleCells() const;
    std::vector<NSIndexPath> indexPathsForVisibleRows() const;
    // Cells waiting for reuse under the identifier.
    std::size_t reusableCellCount(const std::string& identifier) const;

    // From code: no delegate calls.
    void selectRowAtIndexPath(const NSIndexPath& indexPath, bool animated,
                              UITableViewScrollPosition position);
    void deselectRowAtIndexPath(const NSIndexPath& indexPath, bool animated);
    std::optional<NSIndexPath> indexPathForSelectedRow() const { return selected_; }
    void scrollToRowAtIndexPath(const NSIndexPath& indexPath, UITableViewScrollPosition position,
                                bool animated);

    // A person's tap on one of the visible cells; true when it selected the row.
    bool cellTapped(const UITableViewCell& cell);

    void layoutSubviews() override;

  protected:
    void contentOffsetChanged() override;

  private:
    struct Section {
        std::vector<double> tops;
        std::vector<double> heights;
    };

    bool hasRow(const NSIndexPath& indexPath) const;
    void measure();
    void tile();
    void recycle(const std::shared_ptr<UITableViewCell>& cell);
    void showRow(const NSIndexPath& indexPath, const CGRect& rect);
    void placeHeaderAndFooter();
    std::shared_ptr<UITableView> me() { return self<UITableView>(); }

    UITableViewStyle style_ = UITableViewStyle::Plain;
    std::weak_ptr<NSObject> dataSource_;
    double rowHeight_ = 44;
    UITableViewCellSeparatorStyle separatorStyle_ = UITableViewCellSeparatorStyle::SingleLine;
    std::shared_ptr<UIColor> separatorColor_;
    std::shared_ptr<UIView> backgroundView_;
    std::shared_ptr<UIView> headerView_;
    std::shared_ptr<UIView> footerView_;
    bool allowsSelection_ = true;
    bool loaded_ = false;
    bool tiling_ = false;
    std::vector<Section> sections_;
    double rowsTop_ = 0;
    double rowsBottom_ = 0;
    std::map<NSIndexPath, std::shared_ptr<UITableViewCell>> visible_;
    std::map<std::string, std::vector<std::shared_ptr<UITableViewCell>>> pool_;
    std::optional<NSIndexPath> selected_;
};
