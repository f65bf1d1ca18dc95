#include "util/UIUtils.h"

#include <gtest/gtest.h>

#include "platform/uikit/Resources.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewDataSource.h"
#include "tests/support/VirtualTime.h"

namespace {

// Fifty rows of cells from the file.
struct Rows : NSObject, UITableViewDataSource::NumberOfRows, UITableViewDataSource::CellForRow {
    int numberOfRowsInSection(const std::shared_ptr<UITableView>&, int) override { return 50; }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        const std::shared_ptr<UITableView>& table, const NSIndexPath&) override {
        auto cell = UIUtils::newCellByNibName(table, "RowCell");
        tags.push_back(cell->tag());
        return cell;
    }
    std::vector<int> tags;
};

class UIUtilsTest : public VirtualTime {
  protected:
    void SetUp() override {
        VirtualTime::SetUp();
        saved = Resources::root();
        Resources::setRoot(std::filesystem::path(QWJDS_SOURCE_DIR) / "tests/util/fixtures");
    }
    void TearDown() override {
        Resources::setRoot(saved);
        VirtualTime::TearDown();
    }
    std::filesystem::path saved;
};

TEST_F(UIUtilsTest, NewCellsCarryTagOneAndReusedCellsTagZero) {
    auto table = std::make_shared<UITableView>(CGRect{{0, 0}, {320, 440}});
    auto rows = std::make_shared<Rows>();
    table->setDataSource(rows);
    table->reloadData();
    table->layoutIfNeeded();
    ASSERT_EQ(rows->tags.size(), 10u);
    EXPECT_EQ(rows->tags, std::vector<int>(10, 1));
    auto cell = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->selectionStyle(), UITableViewCellSelectionStyle::None);

    table->setContentOffset({0, 44 * 20}, false);
    table->layoutIfNeeded();
    ASSERT_GT(rows->tags.size(), 10u);
    EXPECT_EQ(rows->tags.back(), 0);
}

TEST_F(UIUtilsTest, AFileThatIsNoCellGivesNothing) {
    auto table = std::make_shared<UITableView>(CGRect{{0, 0}, {320, 440}});
    EXPECT_FALSE(UIUtils::newCellByNibName(table, "Missing"));
}

}  // namespace
