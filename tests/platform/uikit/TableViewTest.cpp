/*
 * Checks that a UITableView asks its data source only for the rows on screen, reuses the cells
 * that leave, and turns taps into selections. Rows is both data source and delegate: it counts the
 * cells it has to make and logs the selections it is told of. The fixture puts the table in a
 * window and connects it to Rows, but lays nothing out, so a test can change sizes, height or
 * fromFile first and then call layoutIfNeeded or reloadData.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/uikit/InterfaceLoader.h"
#include "platform/uikit/Outlets.h"
#include "platform/uikit/Resources.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UITableViewDataSource.h"
#include "platform/uikit/UITableViewDelegate.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ViewClasses.h"
#include "tests/support/VirtualTime.h"

namespace {

// A cell laid out from an interface file, with a button of its own.
class ViewsTestCell : public UITableViewCell {
  public:
    // Both pointers start null and are filled through the outlets table when the cell is loaded,
    // so a cell made in code would have neither.
    std::shared_ptr<UILabel> titleLab;
    std::shared_ptr<UIButton> btnUse;
    int uses = 0;
    void actUse(const id&) { ++uses; }
    const Outlets& outlets() override {
        // Built once and shared by the instances, which works because the entries hold member
        // pointers and not addresses inside one cell. The strings are the names an interface file
        // connects to.
        static const Outlets table = {outlet("titleLab", &ViewsTestCell::titleLab),
                                      outlet("btnUse", &ViewsTestCell::btnUse),
                                      action("actUse:", &ViewsTestCell::actUse)};
        return table;
    }
};

// Rows "row N" in sections of the given sizes; remembers what it was asked.
class Rows : public NSObject,
             public UITableViewDataSource::NumberOfSections,
             public UITableViewDataSource::NumberOfRows,
             public UITableViewDataSource::CellForRow,
             public UITableViewDelegate::HeightForRow,
             public UITableViewDelegate::DidSelectRow,
             public UITableViewDelegate::DidDeselectRow {
  public:
    std::vector<int> sizes{100};
    double height = 44;
    bool fromFile = false;
    // Counts cells created, not cells handed out, so a count that stays level while rows scroll
    // shows that the cells are reused.
    int made = 0;
    std::vector<std::string> heard;

    int numberOfSectionsInTableView(const std::shared_ptr<UITableView>&) override {
        return static_cast<int>(sizes.size());
    }
    int numberOfRowsInSection(const std::shared_ptr<UITableView>&, int section) override {
        // There is no range check: the table must ask only for sections below the count given
        // above.
        return sizes[section];
    }
    double heightForRowAtIndexPath(const std::shared_ptr<UITableView>&,
                                   const NSIndexPath&) override {
        return height;
    }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(const std::shared_ptr<UITableView>& t,
                                                           const NSIndexPath& path) override {
        std::string text =
            "row " + std::to_string(path.section()) + "." + std::to_string(path.row());
        if (fromFile) return fileCell(t, text);
        auto cell = t->dequeueReusableCellWithIdentifier("cell");
        if (!cell) {
            ++made;
            cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "cell");
        }
        // Set for new and reused cells alike, since a reused cell still carries the text of the
        // row it last showed.
        cell->textLabel()->setText(text);
        return cell;
    }
    void didSelectRowAtIndexPath(const std::shared_ptr<UITableView>&,
                                 const NSIndexPath& path) override {
        heard.push_back("select " + path.description());
    }
    void didDeselectRowAtIndexPath(const std::shared_ptr<UITableView>&,
                                   const NSIndexPath& path) override {
        heard.push_back("deselect " + path.description());
    }

  private:
    std::shared_ptr<UITableViewCell> fileCell(const std::shared_ptr<UITableView>& t,
                                              const std::string& text) {
        // Casting a null result gives null, so an empty reuse queue and a cell of another class
        // both lead to loading a new one.
        auto cell = std::dynamic_pointer_cast<ViewsTestCell>(
            t->dequeueReusableCellWithIdentifier("ViewsTestCell"));
        if (!cell) {
            auto load = InterfaceLoader::load("ViewsTestCell", nullptr);
            EXPECT_TRUE(load.ok()) << load.error;
            // The expectation above records the failure but does not stop the test, so this return
            // keeps front() from being called on a failed load.
            if (!load.ok()) return nullptr;
            cell = std::dynamic_pointer_cast<ViewsTestCell>(load.objects.front());
            ++made;
        }
        cell->titleLab->setText(text);
        return cell;
    }
};

class TableViewTest : public VirtualTime {
  protected:
    // The base goes first to prepare the virtual loop. The class name and resource root must be
    // set before a test asks for file cells, because InterfaceLoader::load is given only the name
    // "ViewsTestCell".
    void SetUp() override {
        VirtualTime::SetUp();
        ViewClasses::add<ViewsTestCell>("ViewsTestCell", "UITableViewCell");
        Resources::setRoot(std::filesystem::path(QWJDS_SOURCE_DIR) /
                           "tests/platform/uikit/fixtures/views");
        window->addSubview(table);
        table->setDataSource(rows);
        table->setDelegate(rows);
    }
    void TearDown() override {
        // The root is shared state outside the fixture, so it is cleared before the base is torn
        // down and does not leak into later tests.
        Resources::setRoot({});
        VirtualTime::TearDown();
    }
    std::string textOf(const NSIndexPath& path) {
        auto cell = table->cellForRowAtIndexPath(path);
        // A row that is scrolled away has no cell, and "none" lets a test tell that apart from a
        // cell with wrong text.
        if (!cell) return "none";
        if (auto file = std::dynamic_pointer_cast<ViewsTestCell>(cell))
            return file->titleLab->text();
        return cell->textLabel()->text();
    }
    // Takes the row first, while descriptions print the section first: at(3) appears in the log as
    // [0, 3].
    static NSIndexPath at(int row, int section = 0) {
        return NSIndexPath::indexPathForRow(row, section);
    }

    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
    // The table covers window y 100 to 300, so a tap at window y lands at content y - 100 plus the
    // offset.
    std::shared_ptr<UITableView> table =
        std::make_shared<UITableView>(CGRectMake(0, 100, 320, 200));
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
};

TEST_F(TableViewTest, OnlyVisibleRowsHaveCellsAndCellsThatLeaveComeBackForLaterRows) {
    EXPECT_TRUE(table->visibleCells().empty());  // the data is asked for at the first layout
    table->layoutIfNeeded();
    EXPECT_EQ(table->contentSize(), (CGSize{320, 4400}));
    // 200 points hold four and a half rows of 44, and the half-visible row 4 needs a cell too,
    // hence five.
    EXPECT_EQ(table->indexPathsForVisibleRows(),
              (std::vector<NSIndexPath>{at(0), at(1), at(2), at(3), at(4)}));
    EXPECT_EQ(rows->made, 5);
    auto first = table->cellForRowAtIndexPath(at(0));

    table->setContentOffset({0, 44});  // row 0 leaves, row 5 comes
    // Row 0 ends at 44 and is now just out of sight. Its cell must be queued before row 5 is asked
    // for, or a sixth cell would be made.
    EXPECT_EQ(table->cellForRowAtIndexPath(at(5)), first);
    EXPECT_EQ(textOf(at(5)), "row 0.5");
    EXPECT_EQ(textOf(at(0)), "none");
    EXPECT_EQ(first->superview(), table.get());

    // The offset becomes 44 + 2000 = 2044, which shows rows 46 to 50. None of the earlier rows is
    // still visible, so the five cells all change rows.
    EXPECT_TRUE(table->receiveDrag({0, -2000}));
    EXPECT_EQ(textOf(at(50)), "row 0.50");
    EXPECT_EQ(rows->made, 5);  // every row since had a cell that left
    std::set<UIView*> inTree;
    for (const auto& v : table->subviews()) inTree.insert(v.get());
    for (const auto& cell : table->visibleCells()) EXPECT_TRUE(inTree.count(cell.get()));
    // Each cell is either visible or waiting in the queue, so the two counts must add up to the
    // five made.
    EXPECT_EQ(table->visibleCells().size() + table->reusableCellCount("cell"), 5u);
}

TEST_F(TableViewTest, SectionsAndHeightsPlaceTheRowsAndReloadsAskAgain) {
    rows->sizes = {2, 3};
    rows->height = 30;
    table->reloadData();
    EXPECT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(table->numberOfRowsInSection(1), 3);
    // Section 0 takes 2 x 30 = 60 points and row 0 of section 1 another 30, so row 1 starts at 90.
    EXPECT_EQ(table->rectForRowAtIndexPath(at(1, 1)), CGRectMake(0, 90, 320, 30));
    // Section 1 has rows 0 to 2; a row past the end gives an empty rect.
    EXPECT_EQ(table->rectForRowAtIndexPath(at(3, 1)), CGRect{});
    EXPECT_EQ(table->contentSize().height, 150);
    EXPECT_EQ(textOf(at(2, 1)), "row 1.2");

    rows->sizes = {1};
    table->reloadData();
    EXPECT_EQ(table->visibleCells().size(), 1u);
    EXPECT_EQ(textOf(at(0)), "row 0.0");
    // The five rows shown before had five cells. One now serves the single row left and the other
    // four wait in the queue.
    EXPECT_EQ(table->reusableCellCount("cell"), 4u);

    rows->height = 60;
    // Spoils the text of the live cell, so the check below passes only if the reload asks the data
    // source again. The height is asked again as well, and goes from 30 to 60.
    table->cellForRowAtIndexPath(at(0))->textLabel()->setText("stale");
    table->reloadRowsAtIndexPaths({at(0)}, UITableViewRowAnimation::None);
    EXPECT_EQ(textOf(at(0)), "row 0.0");
    EXPECT_EQ(table->rectForRowAtIndexPath(at(0)).size.height, 60);
}

TEST_F(TableViewTest, ATapOnACellSelectsItsRowAndTellsTheDelegate) {
    table->layoutIfNeeded();
    table->setContentOffset({0, 22});  // row 1 spans window y 122 to 166
    // 130 - 100 + 22 = 52 in the content, within row 1, which spans 44 to 88.
    window->sendTap({100, 130});
    EXPECT_EQ(table->indexPathForSelectedRow(), at(1));
    EXPECT_TRUE(table->cellForRowAtIndexPath(at(1))->isSelected());
    window->sendTap({100, 250});  // row 3
    // The old row is deselected before the new one is selected, and the delegate hears of both in
    // that order.
    EXPECT_EQ(rows->heard,
              (std::vector<std::string>{"select [0, 1]", "deselect [0, 1]", "select [0, 3]"}));
    EXPECT_FALSE(table->cellForRowAtIndexPath(at(1))->isSelected());

    // From code: nothing told.
    table->deselectRowAtIndexPath(at(3), true);
    EXPECT_FALSE(table->indexPathForSelectedRow());
    table->selectRowAtIndexPath(at(20), false, UITableViewScrollPosition::Top);
    // Top puts the row's upper edge at the top of the table: 20 x 44 = 880, well under the largest
    // offset of 4200.
    EXPECT_EQ(table->contentOffset().y, 20 * 44);
    EXPECT_TRUE(table->cellForRowAtIndexPath(at(20))->isSelected());
    EXPECT_EQ(rows->heard.size(), 3u);

    table->setAllowsSelection(false);
    // This lands on row 20 again, at 30 + 880 = 910. With selection off, the tap neither clears
    // the existing selection nor tells the delegate.
    window->sendTap({100, 130});
    EXPECT_EQ(table->indexPathForSelectedRow(), at(20));
    EXPECT_EQ(rows->heard.size(), 3u);
}

TEST_F(TableViewTest, CellsFromAnInterfaceFileAreReusedAndTheirButtonsTakeTaps) {
    rows->fromFile = true;
    rows->height = 50;
    table->reloadData();
    // Rows of 50 fill the 200 points exactly, so four cells are enough and no fifth is loaded.
    EXPECT_EQ(rows->made, 4);
    auto cell = std::dynamic_pointer_cast<ViewsTestCell>(table->cellForRowAtIndexPath(at(0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "ViewsTestCell");
    EXPECT_EQ(cell->selectionStyle(), UITableViewCellSelectionStyle::None);

    // The button consumes the tap: its action runs once and the row under it stays unselected.
    window->sendTap({270, 125});  // the button of row 0
    EXPECT_EQ(cell->uses, 1);
    EXPECT_FALSE(table->indexPathForSelectedRow());
    window->sendTap({100, 125});  // beside it: the row
    EXPECT_EQ(table->indexPathForSelectedRow(), at(0));

    // Rows 0 to 3 leave together and rows 4 to 7 take over their cells, so nothing more is loaded
    // from the file.
    table->setContentOffset({0, 200});
    EXPECT_EQ(textOf(at(4)), "row 0.4");
    EXPECT_EQ(rows->made, 4);
    EXPECT_FALSE(table->cellForRowAtIndexPath(at(4))->isSelected());  // cleared for reuse
}

}  // namespace
