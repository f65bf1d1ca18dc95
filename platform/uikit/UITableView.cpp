/*
 * Stacks rows top to bottom from counts asked of the data source and heights asked of the
 * delegate, and keeps cells only for rows crossing the visible part. measure records each row's
 * top and height and sets the content size; tile compares those with the offset, recycles cells
 * that left and has showRow fetch the ones coming in. A change of heights, width, header or footer
 * therefore takes effect only once measure and then tile have run. Layout and offset changes both
 * end in tile, which does nothing until reloadData has set loaded_. Selection is kept by index
 * path, so it outlives the cell that shows it.
 */
#include "platform/uikit/UITableView.h"

#include <algorithm>

#include "platform/uikit/NSObject.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UITableViewDataSource.h"
#include "platform/uikit/UITableViewDelegate.h"

namespace {

// Finds out whether an object implements one optional protocol part. The result is null when it
// does not, or when the object itself is null, so callers test only the pointer. The pointer does
// not own the object.
template <class D>
D* as(const std::shared_ptr<NSObject>& object) {
    return dynamic_cast<D*>(object.get());
}

}  // namespace

UITableView::UITableView() {
    setAlwaysBounceVertical(true);
}

UITableView::UITableView(const CGRect& frame, UITableViewStyle style) : UIScrollView(frame) {
    style_ = style;
    setAlwaysBounceVertical(true);
}

// Clearing loaded_ makes the next layout run a full reloadData; until then tile leaves the present
// cells alone.
void UITableView::setDataSource(const std::shared_ptr<NSObject>& dataSource) {
    dataSource_ = dataSource;
    loaded_ = false;
    setNeedsLayout();
}

// Index 0 puts the view beneath the cells, and showRow relies on that when it picks its own index.
// The frame is set in layoutSubviews.
void UITableView::setBackgroundView(std::shared_ptr<UIView> view) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    if (backgroundView_) insertSubview(backgroundView_, 0);
    setNeedsLayout();
}

// The header's height moves every row, so a loaded table is measured and tiled again at once.
// Before the first load there is nothing to move, and reloadData will count the header in.
void UITableView::setTableHeaderView(std::shared_ptr<UIView> view) {
    if (headerView_) headerView_->removeFromSuperview();
    headerView_ = std::move(view);
    if (headerView_) addSubview(headerView_);
    if (loaded_) {
        measure();
        tile();
    }
}

void UITableView::setTableFooterView(std::shared_ptr<UIView> view) {
    if (footerView_) footerView_->removeFromSuperview();
    footerView_ = std::move(view);
    if (footerView_) addSubview(footerView_);
    if (loaded_) {
        measure();
        tile();
    }
}

// A section out of range has no rows, and so has every section before the first measure, when
// sections_ is empty. hasRow builds on this check, which makes it safe to index sections_ after
// it.
int UITableView::numberOfRowsInSection(int section) const {
    if (section < 0 || section >= numberOfSections()) return 0;
    return static_cast<int>(sections_[section].heights.size());
}

bool UITableView::hasRow(const NSIndexPath& indexPath) const {
    return indexPath.row() >= 0 && indexPath.row() < numberOfRowsInSection(indexPath.section());
}

CGRect UITableView::rectForRowAtIndexPath(const NSIndexPath& indexPath) const {
    if (!hasRow(indexPath)) return {};
    const Section& s = sections_[indexPath.section()];
    return CGRectMake(0, s.tops[indexPath.row()], bounds().size.width, s.heights[indexPath.row()]);
}

// Rebuilds all row positions from scratch, asking for every row and not just the visible ones.
// With a header of 50, two rows of 44 and a footer of 20, the tops are 50 and 94, rowsBottom_ is
// 138 and the content is 158 high.
void UITableView::measure() {
    auto source = dataSource_.lock();
    auto delegate = this->delegate();
    auto table = me();
    // A data source that does not implement the section count gets one section; negative counts
    // become zero.
    int count = 1;
    if (auto* d = as<UITableViewDataSource::NumberOfSections>(source))
        count = std::max(d->numberOfSectionsInTableView(table), 0);
    auto* rows = as<UITableViewDataSource::NumberOfRows>(source);
    auto* heights = as<UITableViewDelegate::HeightForRow>(delegate);
    sections_.assign(count, {});
    rowsTop_ = headerView_ ? headerView_->bounds().size.height : 0;
    double y = rowsTop_;
    for (int section = 0; section < count; ++section) {
        int n = rows ? std::max(rows->numberOfRowsInSection(table, section), 0) : 0;
        for (int row = 0; row < n; ++row) {
            auto path = NSIndexPath::indexPathForRow(row, section);
            double h = heights ? heights->heightForRowAtIndexPath(table, path) : rowHeight_;
            sections_[section].tops.push_back(y);
            // Negative heights count as zero, so tops never decrease. A row of zero height keeps
            // its entry here, but tile gives it no cell.
            sections_[section].heights.push_back(std::max(h, 0.0));
            y += std::max(h, 0.0);
        }
    }
    rowsBottom_ = y;
    double footer = footerView_ ? footerView_->bounds().size.height : 0;
    setContentSize({bounds().size.width, rowsBottom_ + footer});
    placeHeaderAndFooter();
}

// Only position and width are set; both views keep the height they came with, which measure has
// already counted.
void UITableView::placeHeaderAndFooter() {
    double width = bounds().size.width;
    if (headerView_)
        headerView_->setFrame(CGRectMake(0, 0, width, headerView_->bounds().size.height));
    if (footerView_)
        footerView_->setFrame(CGRectMake(0, rowsBottom_, width, footerView_->bounds().size.height));
}

void UITableView::reloadData() {
    // Set before anything else, since tile returns early without it and a layout would start
    // another reload.
    loaded_ = true;
    // Cells go back to the pool before tile runs, so the data source can dequeue them for the new
    // rows. The loop walks a copy of the map.
    for (auto& [path, cell] : std::map(visible_)) recycle(cell);
    visible_.clear();
    selected_.reset();
    measure();
    tile();
}

// Every row is measured again, because a new height shifts all rows below it. Taking the listed
// rows out of visible_ is what makes tile ask the data source for them anew; other visible cells
// are only moved. The animation is ignored.
void UITableView::reloadRowsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths,
                                         UITableViewRowAnimation) {
    if (!loaded_) return;
    measure();
    for (const auto& path : indexPaths) {
        auto it = visible_.find(path);
        if (it == visible_.end()) continue;
        auto cell = it->second;
        visible_.erase(it);
        recycle(cell);
    }
    tile();
}

// Null means the pool has nothing under this identifier, and the caller has to make a cell. The
// one recycled last is handed out first, and leaves the pool so that no other row can get it.
std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCellWithIdentifier(
    const std::string& identifier) {
    auto it = pool_.find(identifier);
    if (it == pool_.end() || it->second.empty()) return nullptr;
    auto cell = it->second.back();
    it->second.pop_back();
    cell->prepareForReuse();
    return cell;
}

std::size_t UITableView::reusableCellCount(const std::string& identifier) const {
    auto it = pool_.find(identifier);
    return it == pool_.end() ? 0 : it->second.size();
}

void UITableView::recycle(const std::shared_ptr<UITableViewCell>& cell) {
    cell->removeFromSuperview();
    // A cell without an identifier could not be asked for again, so it is not pooled.
    if (cell->reuseIdentifier().empty()) return;
    auto& pool = pool_[cell->reuseIdentifier()];
    // A cell pooled twice would be handed to two rows, hence the search first.
    if (std::find(pool.begin(), pool.end(), cell) == pool.end()) pool.push_back(cell);
}

void UITableView::tile() {
    // Fetching and placing cells runs outside code that may change the offset and so call tile
    // again; the flag stops that nested call while visible_ is being worked on.
    if (tiling_ || !loaded_) return;
    tiling_ = true;
    CGRect shown{contentOffset(), bounds().size};
    std::vector<std::pair<NSIndexPath, CGRect>> wanted;
    for (int s = 0; s < numberOfSections(); ++s) {
        for (int r = 0; r < numberOfRowsInSection(s); ++r) {
            auto path = NSIndexPath::indexPathForRow(r, s);
            CGRect rect = rectForRowAtIndexPath(path);
            // Rows that merely touch an edge are left out. With offset 100, height 88 and rows of
            // 44 from 0, rows 2 to 4 are wanted: row 1 ends at 88, row 4 starts at 176, before the
            // lower edge at 188.
            if (rect.size.height > 0 && rect.maxY() > shown.minY() && rect.minY() < shown.maxY())
                wanted.emplace_back(path, rect);
        }
    }
    // Cells that left go to the pool first, so that the rows coming in can have them.
    for (auto it = visible_.begin(); it != visible_.end();) {
        bool stays = std::any_of(wanted.begin(), wanted.end(),
                                 [&](const auto& w) { return w.first == it->first; });
        if (stays) {
            ++it;
            continue;
        }
        // The copy keeps the cell alive once its map entry is erased.
        auto cell = it->second;
        it = visible_.erase(it);
        recycle(cell);
    }
    for (const auto& [path, rect] : wanted) showRow(path, rect);
    tiling_ = false;
}

// A row that already has a cell is only moved, without asking the data source. If no cell is
// supplied, the row stays blank and is asked for again at the next tile.
void UITableView::showRow(const NSIndexPath& path, const CGRect& rect) {
    auto found = visible_.find(path);
    if (found != visible_.end()) {
        found->second->setFrame(rect);
        return;
    }
    auto* source = as<UITableViewDataSource::CellForRow>(dataSource_.lock());
    if (!source) return;
    auto table = me();
    auto cell = source->cellForRowAtIndexPath(table, path);
    if (!cell) return;
    cell->setFrame(rect);
    // A reused cell was cleared by prepareForReuse, so a selected row that scrolls back in gets
    // its look restored here.
    cell->setSelected(selected_ == path, false);
    // New cells go just above the background view and below what was added before them, such as
    // the header and footer.
    std::size_t index = backgroundView_ ? 1 : 0;
    insertSubview(cell, std::min(index, subviews().size()));
    // Recorded before the delegate is told, so that cellForRowAtIndexPath already finds the cell
    // during that call.
    visible_[path] = cell;
    if (auto* d = as<UITableViewDelegate::WillDisplayCell>(delegate()))
        d->willDisplayCell(table, cell, path);
}

void UITableView::contentOffsetChanged() {
    tile();
}

void UITableView::layoutSubviews() {
    UIScrollView::layoutSubviews();
    // The offset is the origin of the visible part, so this frame covers what is on screen, not
    // the top of the content.
    if (backgroundView_) backgroundView_->setFrame({contentOffset(), bounds().size});
    if (!loaded_) {
        reloadData();
        return;
    }
    // measure stores the bounds' width as the content width, so a difference means the table was
    // resized.
    if (contentSize().width != bounds().size.width) measure();
    tile();
}

std::shared_ptr<UITableViewCell> UITableView::cellForRowAtIndexPath(
    const NSIndexPath& indexPath) const {
    auto it = visible_.find(indexPath);
    return it == visible_.end() ? nullptr : it->second;
}

std::optional<NSIndexPath> UITableView::indexPathForCell(const UITableViewCell& cell) const {
    for (const auto& [path, c] : visible_) {
        if (c.get() == &cell) return path;
    }
    return std::nullopt;
}

std::vector<std::shared_ptr<UITableViewCell>> UITableView::visibleCells() const {
    std::vector<std::shared_ptr<UITableViewCell>> cells;
    for (const auto& entry : visible_) cells.push_back(entry.second);
    return cells;
}

std::vector<NSIndexPath> UITableView::indexPathsForVisibleRows() const {
    std::vector<NSIndexPath> paths;
    for (const auto& entry : visible_) paths.push_back(entry.first);
    return paths;
}

// The selection is recorded even when the row is off screen; showRow applies it when the cell
// appears. With None the table does not scroll at all, unlike a direct call of
// scrollToRowAtIndexPath.
void UITableView::selectRowAtIndexPath(const NSIndexPath& indexPath, bool animated,
                                       UITableViewScrollPosition position) {
    if (!hasRow(indexPath)) return;
    if (selected_ && *selected_ != indexPath) {
        if (auto old = cellForRowAtIndexPath(*selected_)) old->setSelected(false, animated);
    }
    selected_ = indexPath;
    if (auto cell = cellForRowAtIndexPath(indexPath)) cell->setSelected(true, animated);
    if (position != UITableViewScrollPosition::None)
        scrollToRowAtIndexPath(indexPath, position, animated);
}

void UITableView::deselectRowAtIndexPath(const NSIndexPath& indexPath, bool animated) {
    // Does nothing unless this very row is selected, which also covers an empty selection.
    if (selected_ != indexPath) return;
    selected_.reset();
    if (auto cell = cellForRowAtIndexPath(indexPath)) cell->setSelected(false, animated);
}

// For a row from 440 to 484 in a table 400 high, Top aims at 440, Middle at 262 and Bottom at 84.
// The target is then held within the allowed offsets, so rows near either end may not reach the
// asked place. None scrolls only as far as needed to show the row.
void UITableView::scrollToRowAtIndexPath(const NSIndexPath& indexPath,
                                         UITableViewScrollPosition position, bool animated) {
    CGRect rect = rectForRowAtIndexPath(indexPath);
    if (!hasRow(indexPath)) return;
    double height = bounds().size.height;
    double y = contentOffset().y;
    switch (position) {
        case UITableViewScrollPosition::Top:
            y = rect.minY();
            break;
        case UITableViewScrollPosition::Middle:
            y = rect.midY() - height / 2;
            break;
        case UITableViewScrollPosition::Bottom:
            y = rect.maxY() - height;
            break;
        case UITableViewScrollPosition::None:
            scrollRectToVisible(rect, animated);
            return;
    }
    y = std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
    setContentOffset({contentOffset().x, y}, animated);
}

// The old row is deselected and reported before the new one is selected. A tap on the row already
// selected skips that part but still reports the selection.
bool UITableView::cellTapped(const UITableViewCell& cell) {
    if (!allowsSelection_) return false;
    auto path = indexPathForCell(cell);
    if (!path) return false;
    auto table = me();
    auto delegate = this->delegate();
    if (selected_ && *selected_ != *path) {
        // Copied because deselectRowAtIndexPath empties selected_, while the delegate still needs
        // the old path.
        NSIndexPath old = *selected_;
        deselectRowAtIndexPath(old, false);
        if (auto* d = as<UITableViewDelegate::DidDeselectRow>(delegate))
            d->didDeselectRowAtIndexPath(table, old);
    }
    selected_ = *path;
    if (auto c = cellForRowAtIndexPath(*path)) c->setSelected(true, false);
    if (auto* d = as<UITableViewDelegate::DidSelectRow>(delegate))
        d->didSelectRowAtIndexPath(table, *path);
    return true;
}
