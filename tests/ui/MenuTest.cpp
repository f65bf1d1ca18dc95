/*
 * Builds the menu for each kind of list, shows it in a window and checks its rows, its look and
 * what a tap reports. open() makes a menu the way its owners do and lays out its table,
 * shownRows() reads the visible texts back, and tapRow() sends a real tap through the window. A
 * pick travels from the table to the menu and on to the delegate, here a PickLog that keeps row
 * and kind.
 */
#include "ui/Menu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/ClientSetup.h"
#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/VirtualTime.h"
#include "ui/GradeAndSemesterCell.h"
#include "ui/MenuCell.h"
#include "ui/MenuDelegate.h"

namespace {

// Derives from NSObject because the menu takes its delegate as one: a plain NSObject is accepted
// too and is left out when a pick is reported.
class PickLog : public NSObject, public MenuDelegate {
  public:
    void ClickFunctionModule(int row, int category) override { picks.emplace_back(row, category); }
    std::vector<std::pair<int, int>> picks;
};

class MenuTest : public VirtualTime {
  protected:
    void SetUp() override {
        VirtualTime::SetUp();
        ClientSetup::registerClasses();
        ClientSetup::applySettings();
        window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
        log = std::make_shared<PickLog>();
    }

    // A fresh list as its owners make it: delegate, one build call, shown in the window.
    std::shared_ptr<Menu> open(int kind, CGRect frame = CGRectMake(0, 0, 140, 270)) {
        auto menu = std::make_shared<Menu>(frame);
        menu->setDelegate(log);
        // Kind 0 has a build call of its own; the other kinds are passed on as they are, including
        // those without a list.
        if (kind == 0)
            menu->initGradeArr();
        else
            menu->selectGradeOrTerm(kind);
        window->addSubview(menu);
        // A kind without a list leaves no table, hence the check. The layout is forced so that the
        // visible rows exist before a test reads them.
        if (menu->tableView()) menu->tableView()->layoutIfNeeded();
        return menu;
    }

    // The texts of the rows on show, top to bottom.
    static std::vector<std::string> shownRows(const Menu& menu) {
        // The lists use two cell classes with different label fields, so each row is tried as one
        // and then as the other. A cell of neither class is skipped.
        std::vector<std::string> texts;
        for (const auto& path : menu.tableView()->indexPathsForVisibleRows()) {
            auto cell = menu.tableView()->cellForRowAtIndexPath(path);
            if (auto row = std::dynamic_pointer_cast<GradeAndSemesterCell>(cell))
                texts.push_back(row->GandSname->text());
            else if (auto row = std::dynamic_pointer_cast<MenuCell>(cell))
                texts.push_back(row->GNname->text());
        }
        return texts;
    }

    // Taps the middle of the row, as a finger on the window.
    void tapRow(const Menu& menu, int row) {
        // The row's rectangle is in the table's coordinates. Converting its middle to the window
        // takes scrolling into account, but the row has to be in view to be hit.
        CGRect rect = menu.tableView()->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
        CGPoint middle{rect.midX(), rect.midY()};
        window->sendTap(menu.tableView()->convertPointToView(middle, nullptr));
    }

    std::shared_ptr<UIWindow> window;
    std::shared_ptr<PickLog> log;
};

struct ListCase {
    int kind;
    CGRect tableFrame;
    double rowHeight;
    std::size_t rows;
    std::vector<std::string> firstRows;
    bool blackTable;
};

TEST_F(MenuTest, EachKindBuildsItsTableRowsAndHeights) {
    // The heights differ in how they fit the rows: 9 x 30 = 270 and 2 x 30 = 60 fit exactly, 3 x
    // 40 = 120 leaves 10 points of the 130, and 200 shows only five of nine rows at 40.
    const ListCase cases[] = {
        {1, CGRectMake(0, 0, 140, 270), 30, 9, {"一年级", "二年级", "三年级"}, true},
        {2, CGRectMake(0, 0, 140, 60), 30, 2, {"上学期", "下学期"}, true},
        {3, CGRectMake(0, 0, 140, 130), 40, 3, {"修改资料", "咨询反馈", "注销"}, true},
        {0, CGRectMake(0, 0, 140, 200), 40, 9, {"一年级", "二年级", "三年级"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        auto menu = open(c.kind);
        auto table = menu->tableView();
        ASSERT_TRUE(table);
        EXPECT_EQ(table->frame(), c.tableFrame);
        EXPECT_EQ(table->superview(), menu.get());
        EXPECT_EQ(table->separatorStyle(), UITableViewCellSeparatorStyle::None);
        EXPECT_EQ(table->numberOfRowsInSection(0), static_cast<int>(c.rows));
        EXPECT_EQ(table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)).size.height,
                  c.rowHeight);
        // A table without a background colour counts as not black, so the null check comes before
        // the comparison.
        EXPECT_EQ(table->backgroundColor() && *table->backgroundColor() == UIColor(0, 0, 0, 1),
                  c.blackTable);
        auto texts = shownRows(*menu);
        ASSERT_GE(texts.size(), c.firstRows.size());
        EXPECT_EQ(std::vector(texts.begin(), texts.begin() + c.firstRows.size()), c.firstRows);
        auto cell = table->visibleCells().front();
        ASSERT_TRUE(cell->backgroundColor());
        EXPECT_EQ(*cell->backgroundColor(), UIColor(230 / 255.0, 230 / 255.0, 230 / 255.0, 1));
        // The menu just opened is the window's last subview; removing it keeps the cases from
        // piling up.
        window->subviews().back()->removeFromSuperview();
    }
}

TEST_F(MenuTest, TheSignUpGradeListShowsFiveRowsAtATimeWithoutIcons) {
    auto menu = open(0);
    EXPECT_EQ(menu->category(), 0);
    EXPECT_EQ(shownRows(*menu),
              (std::vector<std::string>{"一年级", "二年级", "三年级", "四年级", "五年级"}));
    for (const auto& cell : menu->tableView()->visibleCells()) {
        auto row = std::dynamic_pointer_cast<MenuCell>(cell);
        ASSERT_TRUE(row);
        EXPECT_FALSE(row->touxiang->image());
    }
    // Nine rows of 40 make 360 points, and 360 - 200 = 160 is the offset at which the last row
    // touches the bottom. Row 8 is then in view and can be tapped.
    menu->tableView()->setContentOffset({0, 160});
    menu->tableView()->layoutIfNeeded();
    EXPECT_EQ(shownRows(*menu).back(), "九年级");
    tapRow(*menu, 8);
    EXPECT_EQ(log->picks, (std::vector<std::pair<int, int>>{{8, 0}}));
}

TEST_F(MenuTest, TheAccountFunctionsCarryTheirIconsInRowOrder) {
    auto menu = open(3);
    const char* icons[] = {"nc.png", "zxfk.png", "zx.png"};
    for (int row = 0; row < 3; ++row) {
        auto cell = std::dynamic_pointer_cast<MenuCell>(
            menu->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
        ASSERT_TRUE(cell);
        // Compares with what imageNamed() returns for the name, so row order and icon order have
        // to match.
        EXPECT_EQ(cell->touxiang->image(), UIImage::imageNamed(icons[row])) << row;
    }
}

struct PickCase {
    int kind;
    int row;
};

TEST_F(MenuTest, APickedRowGoesToTheDelegateWithTheKind) {
    // The rows picked include the first one and the last of the two short lists, and each menu is
    // removed before the next is opened.
    for (const PickCase c : {PickCase{2, 1}, PickCase{3, 2}, PickCase{1, 7}, PickCase{1, 0}}) {
        log->picks.clear();
        auto menu = open(c.kind);
        tapRow(*menu, c.row);
        EXPECT_EQ(log->picks, (std::vector<std::pair<int, int>>{{c.row, c.kind}}))
            << "kind " << c.kind;
        // The list neither closes nor deselects by itself.
        EXPECT_EQ(menu->superview(), window.get());
        EXPECT_TRUE(menu->tableView()->indexPathForSelectedRow());
        menu->removeFromSuperview();
    }
}

TEST_F(MenuTest, AKindOutsideTheListsSetsTheKindAndBuildsNothing) {
    auto menu = open(5);
    EXPECT_EQ(menu->category(), 5);
    EXPECT_FALSE(menu->tableView());
    EXPECT_TRUE(menu->subviews().empty());
}

TEST_F(MenuTest, ARowBeyondTheListReportsNothing) {
    auto menu = open(2);
    // The list has rows 0 and 1, so 2 is the first beyond its end and -1 lies before its start;
    // neither is reported.
    menu->didSelectRowAtIndexPath(menu->tableView(), NSIndexPath::indexPathForRow(2, 0));
    menu->didSelectRowAtIndexPath(menu->tableView(), NSIndexPath::indexPathForRow(-1, 0));
    EXPECT_TRUE(log->picks.empty());
    // The table must still be given a cell for a row beyond the list, so the result is not null.
    auto cell = menu->cellForRowAtIndexPath(menu->tableView(), NSIndexPath::indexPathForRow(5, 0));
    EXPECT_TRUE(cell);
}

TEST_F(MenuTest, TheDelegateIsHeldWeaklyAndOneWithoutTheReportIsSkipped) {
    auto menu = open(1);
    auto gone = std::make_shared<PickLog>();
    menu->setDelegate(gone);
    // This drops the last owner, so the menu's weak reference becomes null and the tap on row 4
    // has nobody to report to.
    gone.reset();
    EXPECT_FALSE(menu->delegate());
    tapRow(*menu, 4);
    auto plain = std::make_shared<NSObject>();
    menu->setDelegate(plain);
    tapRow(*menu, 3);
    // The object stays the delegate although it cannot take the report; only the call is left out.
    EXPECT_EQ(menu->delegate(), plain);
    EXPECT_TRUE(log->picks.empty());
}

}  // namespace
