/*
 * Tests how InterfaceLoader turns JSON into views and ties them to an owner's outlets and actions.
 * The fixture points Resources at a folder of fixture files and registers a cell class; tests then
 * load by name or hand a parsed document straight to loadJson(). LoaderOwner and LoaderCell
 * declare the names a file may bind. Beyond a successful load, the tests pin down exact error
 * texts, reuse of parsed files, limits on numbers and the report of names left unbound.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "platform/foundation/Files.h"
#include "platform/uikit/InterfaceLoader.h"
#include "platform/uikit/InterfaceOwners.h"
#include "platform/uikit/Outlets.h"
#include "platform/uikit/Resources.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIPageControl.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ViewClasses.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VirtualTime.h"

namespace {

const std::filesystem::path kFixtures =
    std::filesystem::path(QWJDS_SOURCE_DIR) / "tests/platform/uikit/fixtures/loader";

class LoaderOwner : public UIViewController {
  public:
    LoaderOwner() : UIViewController("LoaderOwner") {}
    std::shared_ptr<UILabel> subjectLab;
    // Held weakly, unlike the other outlets, so the view tree has to keep the button alive and
    // users must lock() it. It also shows that outlet() accepts both kinds of pointer.
    std::weak_ptr<UIButton> btnNext;
    std::shared_ptr<UITextField> nameField;
    std::shared_ptr<UIPageControl> pages;
    int nexts = 0;
    // Counts the taps and checks that the sender is the very button bound to btnNext.
    void actNext(const id& sender) {
        ++nexts;
        EXPECT_EQ(sender.get(), btnNext.lock().get());
    }
    // One table serves all instances, since it holds member pointers rather than addresses. Its
    // order matters to a test: unbound() reports missing names in this order.
    const Outlets& outlets() override {
        static const Outlets table = {
            outlet("subjectLab", &LoaderOwner::subjectLab),
            outlet("btnNext", &LoaderOwner::btnNext),
            outlet("nameField", &LoaderOwner::nameField),
            outlet("pages", &LoaderOwner::pages),
            action("actNext:", &LoaderOwner::actNext),
        };
        return table;
    }
};

// A cell class that owns its own file.
class LoaderCell : public UIView {
  public:
    std::shared_ptr<UILabel> titleLab;
    bool awokeWithOutlets = false;
    // Records whether the label was already bound when this was called, which can't be told apart
    // once loading is over.
    void awakeFromNib() override { awokeWithOutlets = titleLab != nullptr; }
    const Outlets& outlets() override {
        static const Outlets table = {outlet("titleLab", &LoaderCell::titleLab)};
        return table;
    }
};

class InterfaceLoaderTest : public VirtualTime {
  protected:
    void SetUp() override {
        VirtualTime::SetUp();
        Resources::setRoot(kFixtures);
        // Files name classes as text, so the cell class has to be registered before a file that
        // uses it is loaded.
        ViewClasses::add<LoaderCell>("LoaderCell", "UIView");
    }
    void TearDown() override {
        Resources::setRoot({});
        VirtualTime::TearDown();
    }
};

// Follows a screen from unloaded to a working tap; the values expected here come from the fixture
// file.
TEST_F(InterfaceLoaderTest, ScreenLoadsItsFileBindsOutletsAndActionsThenViewDidLoad) {
    auto screen = std::make_shared<LoaderOwner>();
    EXPECT_FALSE(screen->isViewLoaded());
    auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
    // Asking for view() is what loads the file; until then isViewLoaded() is false.
    window->addSubview(screen->view());
    EXPECT_EQ(screen->loadError(), "");
    ASSERT_TRUE(screen->subjectLab);
    EXPECT_EQ(screen->subjectLab->text(), "语文");
    EXPECT_TRUE(screen->subjectLab->font()->isBold());
    EXPECT_EQ(screen->subjectLab->textAlignment(), NSTextAlignment::Center);
    EXPECT_EQ(screen->subjectLab->outletName(), "subjectLab");
    auto next = screen->btnNext.lock();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->tag(), 7);
    EXPECT_EQ(next->titleForState(UIControlState::Selected), "提交");
    EXPECT_EQ(next->currentTitleColor()->text(), "#FF0000FF");
    EXPECT_EQ(screen->nameField->placeholder(), "请输入账号");
    EXPECT_EQ(screen->pages->currentPage(), 2);  // applied after the number of pages
    // The index follows the order of the subviews in the fixture file, so reordering them there
    // breaks this check and the next.
    EXPECT_EQ(screen->view()->subviews()[4]->layer().cornerRadius, 5);
    EXPECT_EQ(screen->view()->subviews()[4]->autoresizingMask(),
              UIViewAutoresizing::FlexibleWidth | UIViewAutoresizing::FlexibleTopMargin);
    // The point has to fall on btnNext as placed by the fixture. The tap then runs actNext, which
    // checks the sender as well.
    window->sendTap({240, 430});
    EXPECT_EQ(screen->nexts, 1);
}

TEST_F(InterfaceLoaderTest, CellsOwnTheirFileAndTakeTheFirstObject) {
    // No owner is passed: the cell built from the file receives the outlets itself.
    auto loaded = InterfaceLoader::load("LoaderCell", nullptr);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    // The file holds two top-level objects, and the cell is expected to be the first.
    ASSERT_EQ(loaded.objects.size(), 2u);
    auto cell = std::dynamic_pointer_cast<LoaderCell>(loaded.objects.front());
    ASSERT_TRUE(cell);
    ASSERT_TRUE(cell->titleLab);
    EXPECT_EQ(cell->titleLab->superview(), cell.get());
    EXPECT_TRUE(cell->awokeWithOutlets);
}

TEST_F(InterfaceLoaderTest, EachNameIsParsedOnceAndEveryUseBuildsFreshViews) {
    TempFolder folder;
    Resources::setRoot(folder.path());
    // Asked for before the file exists. If this failure were remembered, the load after the file
    // is written would fail too.
    auto missing = InterfaceLoader::load("Kept", nullptr);
    EXPECT_EQ(missing.error, "Kept.json: cannot be read");  // a failure is not kept

    ASSERT_TRUE(Files::writeAtomic(folder.path() / "Kept.json", R"({"class": "UILabel"})"));
    auto first = InterfaceLoader::load("Kept", nullptr);
    ASSERT_TRUE(first.ok()) << first.error;
    // A changed file on disk is not read again: the kept tree serves the next use.
    ASSERT_TRUE(Files::writeAtomic(folder.path() / "Kept.json", R"({"class": "UIButton"})"));
    auto second = InterfaceLoader::load("Kept", nullptr);
    ASSERT_TRUE(second.ok()) << second.error;
    ASSERT_EQ(first.objects.size(), 1u);
    ASSERT_EQ(second.objects.size(), 1u);
    // Still a UILabel although the file now says UIButton, which proves the parsed tree was
    // reused.
    EXPECT_TRUE(std::dynamic_pointer_cast<UILabel>(second.objects.front()));
    // What is kept is the parsed document and not the views, so two uses never share an object.
    EXPECT_NE(first.objects.front(), second.objects.front());
}

TEST_F(InterfaceLoaderTest, ProblemsAreErrorsThatNameTheFileAndBindNothing) {
    struct Case {
        const char* name;
        const char* document;
        const char* error;
    };
    // A lone object is reported as [0], like the first entry of a list, and nested views add
    // .subviews[n]. The texts are compared whole, so any change of wording in the loader has to be
    // made here too.
    const Case cases[] = {
        {"unknown class", R"({"class": "UIFancy"})", "Bad.json: [0]: unknown class UIFancy"},
        {"no class", R"({"frame": [0, 0, 1, 1]})", "Bad.json: [0]: a view needs a class"},
        {"unknown property", R"({"class": "UILabel", "colour": "#FFFFFF"})",
         "Bad.json: [0]: unknown property colour of UILabel"},
        {"property of another class", R"({"class": "UIView", "text": "x"})",
         "Bad.json: [0]: unknown property text of UIView"},
        {"bad value", R"({"class": "UILabel", "numberOfLines": "two"})",
         "Bad.json: [0]: property numberOfLines cannot take \"two\""},
        {"bad frame", R"({"class": "UIView", "frame": [0, 0, 1]})",
         "Bad.json: [0]: frame must be [x, y, width, height]"},
        {"unknown outlet",
         R"({"class": "UIView", "subviews": [{"class": "UILabel", "outlet": "subjectLab"},
                                              {"class": "UILabel", "outlet": "nope"}]})",
         "Bad.json: [0].subviews[1]: unknown outlet nope of LoaderOwner"},
        {"outlet of the wrong class",
         R"({"class": "UIView", "subviews": [{"class": "UIButton", "outlet": "subjectLab"}]})",
         "Bad.json: [0].subviews[0]: outlet subjectLab wants a UILabel but the file has a "
         "UIButton"},
        {"unknown action", R"({"class": "UIButton", "actions": {"touchUpInside": "actGone:"}})",
         "Bad.json: [0]: unknown action actGone: of LoaderOwner"},
        {"unknown event", R"({"class": "UIButton", "actions": {"swipe": "actNext:"}})",
         "Bad.json: [0]: unknown control event swipe"},
        {"action on a plain view",
         R"({"class": "UIView", "actions": {"touchUpInside": "actNext:"}})",
         "Bad.json: [0]: actions need a control and an object of event: action"},
        {"unknown state", R"({"class": "UIButton", "title": {"pressed": "x"}})",
         "Bad.json: [0]: property title cannot take {\"pressed\":\"x\"}"},
        {"empty list", "[]", "Bad.json: holds no view"},
        {"unknown resizing", R"({"class": "UIView", "autoresizingMask": ["stretchy"]})",
         "Bad.json: [0]: property autoresizingMask cannot take [\"stretchy\"]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new owner per case, so an outlet found bound can only come from that case's document.
        auto owner = std::make_shared<LoaderOwner>();
        auto loaded = InterfaceLoader::loadJson(*Json::parse(c.document), "Bad.json", owner);
        EXPECT_EQ(loaded.error, c.error);
        EXPECT_TRUE(loaded.objects.empty());
        // The "unknown outlet" case shows the point: its first label names subjectLab correctly
        // and only the second is wrong, yet subjectLab must stay empty.
        EXPECT_FALSE(owner->subjectLab);  // nothing bound from a file that failed
    }
    auto missing = InterfaceLoader::load("Missing", std::make_shared<LoaderOwner>());
    EXPECT_EQ(missing.error, "Missing.json: cannot be read");
    auto escaping = InterfaceLoader::load("../Missing", nullptr);
    // The name is refused for its form, before the question of whether such a file exists comes
    // up.
    EXPECT_EQ(escaping.error, "../Missing.json: not a resource name");
}

TEST_F(InterfaceLoaderTest, NumbersMustBeFiniteAndAreHeldWithinSaneBounds) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // JSON text has no notation for infinity or NaN, so these documents are built in code instead
    // of being parsed.
    for (const json& frame : {json{0, 0, inf, 10}, json{nan, 0, 10, 10}}) {
        json document = {{"class", "UILabel"}, {"frame", frame}};
        EXPECT_EQ(InterfaceLoader::loadJson(document, "Bad.json", nullptr).error,
                  "Bad.json: [0]: frame must be [x, y, width, height]");
    }
    json document = {{"class", "UILabel"}, {"font", {"bold", -inf}}};
    EXPECT_NE(InterfaceLoader::loadJson(document, "Bad.json", nullptr).error, "");

    auto loaded = InterfaceLoader::loadJson(
        *Json::parse(R"({"class": "UILabel", "frame": [-1e300, 0, 1e300, -5],
                          "font": ["bold", 1e-9], "layer.shadowRadius": 1e6})"),
        "Odd.json", nullptr);
    ASSERT_EQ(loaded.error, "");
    auto label = std::dynamic_pointer_cast<UILabel>(loaded.objects.at(0));
    ASSERT_TRUE(label);
    // Huge values are held at 1e5 in either direction, so -1e300 becomes -1e5, while the ordinary
    // -5 passes unchanged. In the same way the font size of 1e-9 is raised to 1.
    EXPECT_EQ(label->frame(), CGRectMake(-1e5, 0, 1e5, -5));
    EXPECT_EQ(label->font()->pointSize(), 1);
}

TEST_F(InterfaceLoaderTest, FolderCheckReportsOutletsTheOwnerDeclaresButTheFileLacks) {
    InterfaceOwners::add<LoaderOwner>("LoaderOwner");
    auto check = InterfaceOwners::checkFolder(kFixtures);
    EXPECT_TRUE(check.problems.empty());
    // An empty folder would report no problems either, so at least one file must really have been
    // checked.
    EXPECT_GT(check.checked, 0);

    auto owner = std::make_shared<LoaderOwner>();
    auto partial = InterfaceLoader::loadJson(
        *Json::parse(
            R"({"class": "UIView", "subviews": [{"class": "UILabel", "outlet": "subjectLab"}]})"),
        "Partial.json", owner);
    // Names the file leaves out are not load errors; they show up only when unbound() is asked.
    ASSERT_TRUE(partial.ok());
    EXPECT_EQ(InterfaceLoader::unbound(partial, *owner),
              (std::vector<std::string>{"outlet btnNext", "outlet nameField", "outlet pages",
                                        "action actNext:"}));
}

}  // namespace
