/*
 * Checks the interface helpers: loading table cells from a file, giving image addresses a size,
 * looking up display texts, reading settings, and turning face codes and times into text. One
 * fixture points the resource root at the test's own cell files. The other gives each test a
 * temporary home folder and a fresh shared image loader. Both build on VirtualTime, whose own
 * set-up comes first and tear-down last.
 */
#include "util/UIUtils.h"

#include <gtest/gtest.h>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Resources.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewDataSource.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VirtualTime.h"
#include "ui/FLButtonView.h"
#include "ui/FLImageView.h"
#include "ui/FullyLoaded.h"

namespace {

// Fifty rows of cells from the file.
struct Rows : NSObject, UITableViewDataSource::NumberOfRows, UITableViewDataSource::CellForRow {
    int numberOfRowsInSection(const std::shared_ptr<UITableView>&, int) override { return 50; }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        const std::shared_ptr<UITableView>& table, const NSIndexPath&) override {
        // A tag of 1 marks a cell just loaded from the file and 0 a reused one, so the list shows
        // in request order where each cell came from.
        auto cell = UIUtils::newCellByNibName(table, "RowCell");
        tags.push_back(cell->tag());
        return cell;
    }
    std::vector<int> tags;
};

// The previous resource root is saved and restored, since other tests read it too.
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
    // The test counts on rows 44 high: a table of 440 shows 440 / 44 = 10 of them, and with
    // nothing to reuse yet all are new.
    ASSERT_EQ(rows->tags.size(), 10u);
    EXPECT_EQ(rows->tags, std::vector<int>(10, 1));
    auto cell = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->selectionStyle(), UITableViewCellSelectionStyle::None);

    // Scrolling down by twenty rows, 880 points, takes the first ten out of view and frees their
    // cells for reuse.
    table->setContentOffset({0, 44 * 20}, false);
    table->layoutIfNeeded();
    ASSERT_GT(rows->tags.size(), 10u);
    EXPECT_EQ(rows->tags.back(), 0);
}

TEST_F(UIUtilsTest, AFileThatIsNoCellGivesNothing) {
    auto table = std::make_shared<UITableView>(CGRect{{0, 0}, {320, 440}});
    EXPECT_FALSE(UIUtils::newCellByNibName(table, "Missing"));
}

// The image loader is shared, so it is reset on both sides of a test to keep one test's downloads
// from reaching another.
class UIUtilsLookupTest : public VirtualTime {
  protected:
    void SetUp() override {
        VirtualTime::SetUp();
        AppHome::setRoot(home.path());
        FullyLoaded::resetShared();
    }
    void TearDown() override {
        // Pending work has to finish before the loader is reset and the temporary home goes away.
        loop().runUntilIdle();
        FullyLoaded::resetShared();
        VirtualTime::TearDown();
    }
    TempFolder home;
};

TEST_F(UIUtilsLookupTest, ImageAddressesGetTheirSizeOnlyWhenBothArePositive) {
    // Loopback with nothing listening: the downloads fail at once.
    const std::string base = "http://127.0.0.1:9/p.png";
    struct Case {
        std::string address;
        int w, h;
        std::string loaded;
    };
    // The size is joined with "&" when the address already has a query and with "?" when it has
    // none. If either number is zero or negative, the address is used unchanged, so 80 by 0 adds
    // nothing at all.
    const Case cases[] = {
        {base + "?id=3", 80, 60, base + "?id=3&w=80&h=60"},
        {base, 80, 60, base + "?w=80&h=60"},
        {base + "?id=3", 80, 0, base + "?id=3"},
        {base, -1, 60, base},
    };
    for (const auto& c : cases) {
        auto view = std::make_shared<FLImageView>();
        UIUtils::setImage(c.address, view, c.w, c.h);
        EXPECT_EQ(view->url(), c.loaded) << c.address;
        auto button = std::make_shared<FLButtonView>();
        UIUtils::setImageForButton(c.address, button, c.w, c.h);
        EXPECT_EQ(button->url(), c.loaded) << c.address;
    }
    auto plain = std::make_shared<FLImageView>();
    UIUtils::setImage(base, plain);
    EXPECT_EQ(plain->url(), base);
    auto empty = std::make_shared<FLImageView>();
    UIUtils::setImage("", empty, 80, 60);
    EXPECT_EQ(empty->url(), "");
    // Any other view is left alone; a button is not an image view.
    UIUtils::setImage(base, std::make_shared<UIView>(), 80, 60);
    // These calls have no expectations. They pass when a view of the wrong kind is tolerated
    // without a crash.
    UIUtils::setImage(base, std::make_shared<FLButtonView>(), 80, 60);
    UIUtils::setImageForButton(base, std::make_shared<FLImageView>(), 80, 60);
}

TEST_F(UIUtilsLookupTest, CodeTables) {
    struct Case {
        // A plain function pointer lets one table drive several lookups.
        std::string (*lookup)(const std::string&);
        std::string code, text;
    };
    // The lookups differ on codes they do not know: getSex gives the text of "2" for an empty
    // code, while the other two give an empty text.
    const Case cases[] = {
        {&UIUtils::getSex, "1", "男"},
        {&UIUtils::getSex, "2", "女"},
        {&UIUtils::getSex, "", "女"},
        {&UIUtils::getDifficulty, "1", "难度: 难"},
        {&UIUtils::getDifficulty, "2", "难度: 中"},
        {&UIUtils::getDifficulty, "3", "难度: 易"},
        {&UIUtils::getDifficulty, "4", ""},
        {&UIUtils::getCaiyiDesc, "1", "作  文"},
        {&UIUtils::getCaiyiDesc, "6", "科  技"},
        {&UIUtils::getCaiyiDesc, "7", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.lookup(c.code), c.text) << c.code;
    EXPECT_EQ(UIUtils::getGradeArray().size(), 9u);
    EXPECT_EQ(UIUtils::getGradeArray().back(), "九年级");
    // Both calls must return a reference to the same list, not one built anew.
    EXPECT_EQ(&UIUtils::getGradeArray(), &UIUtils::getGradeArray());
    EXPECT_EQ(UIUtils::getTermArray(), (std::vector<std::string>{"上学期", "下学期"}));
    EXPECT_EQ(UIUtils::getSubjectArray(),
              (std::vector<std::string>{"语文", "数学", "英语", "物理", "化学"}));
}

TEST_F(UIUtilsLookupTest, ReadingSettingsAndTheirDefaults) {
    auto& defaults = UserDefaults::standard();
    defaults.set("auto_full_screen", "1");
    defaults.set("font_size", "big");
    EXPECT_EQ(UIUtils::getFontSize(), 18);
    // This must do more than fill gaps: it replaces the "big" set above, so the size drops from 18
    // to 16, and it removes the full-screen entry altogether.
    UIUtils::recoverSetting();
    EXPECT_EQ(defaults.string("auto_download_picture"), "1");
    EXPECT_EQ(defaults.string("auto_full_screen"), std::nullopt);
    EXPECT_EQ(defaults.string("histroy_number"), "20");
    EXPECT_EQ(UIUtils::getFontSize(), 16);
    defaults.set("font_size", "sml");
    EXPECT_EQ(UIUtils::getFontSize(), 14);
    defaults.set("font_size", "huge");
    // An unknown size name gives 0 and does not fall back to the default of 16.
    EXPECT_EQ(UIUtils::getFontSize(), 0);
    auto tint = UIUtils::getNaviTintColor();
    EXPECT_DOUBLE_EQ(tint->red(), 0);
    // The parts are fractions of 256, not 255: 149 / 256 = 0.58203125 and 179 / 256 = 0.69921875.
    EXPECT_DOUBLE_EQ(tint->green(), 0.58203125);
    EXPECT_DOUBLE_EQ(tint->blue(), 0.69921875);
    EXPECT_DOUBLE_EQ(tint->alpha(), 1);
}

TEST_F(UIUtilsLookupTest, FacesAndTimes) {
    // Numbers above the end of a set, 88 for newem2 and 40 for newem23, stay as plain text.
    EXPECT_EQ(UIUtils::replaceFace("好[newem23.40]呀[newem2.88][newem2.89][newem23.41]"),
              "好<img src=\"bundle://newem23.40.gif\"/>呀<img src=\"bundle://newem2.88.gif\"/>"
              "[newem2.89][newem23.41]");
    // One set's name is the beginning of the other's, so the match has to run up to the dot.
    EXPECT_EQ(UIUtils::replaceFace("[newem2.1][newem23.1]"),
              "<img src=\"bundle://newem2.1.gif\"/><img src=\"bundle://newem23.1.gif\"/>");
    // Only the length is compared here, because the hour depends on the time zone. The next check
    // uses the formatter itself for the same reason.
    EXPECT_EQ(UIUtils::getTimeString(0).size(), std::string("1970-01-01 08:00").size());
    EXPECT_EQ(UIUtils::getTimeString(1400000000),
              DateFormatter::format(1400000000, "yyyy-MM-dd HH:mm"));
}

}  // namespace
