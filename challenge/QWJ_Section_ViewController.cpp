/*
 * Fetches a book's sections and feeds them to the table. Each appearance starts a request; its
 * answer replaces the record array and reloads the table, which then asks back for the row count
 * and cells, all read from that array. A record's type code picks a unit header or a section row,
 * and section rows get this screen as parent so that they can show its loading sign and push onto
 * its navigation. The back and ranking actions work on the same navigation stack.
 */
#include "challenge/QWJ_Section_ViewController.h"

#include "app/AppDelegate.h"
#include "challenge/QWJ_SJChallenge_Order.h"
#include "challenge/QWJ_SectionCell.h"
#include "challenge/QWJ_Section_UnitCell.h"
#include "platform/kit/UsageStatistics.h"
#include "platform/uikit/InterfaceLoader.h"
#include "platform/uikit/Outlets.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITableView.h"
#include "service/Api.h"
#include "util/DictionaryUtility.h"

namespace {

constexpr const char* kPageName = "挑战章节选择界面";
constexpr const char* kSectionTag = "section";
constexpr double kRowHeight = 45.0;

// A reused row of the table, or the first object of its interface file.
std::shared_ptr<UITableViewCell> rowFromFile(const std::shared_ptr<UITableView>& table,
                                             const std::string& name) {
    // Tries the table's reuse queue first, so the selection style is set only on a freshly loaded
    // cell. The interface name is also the reuse identifier. Null comes back when the file fails
    // to load, is empty or starts with something other than a cell.
    if (auto reused = table->dequeueReusableCellWithIdentifier(name)) return reused;
    InterfaceLoad load = InterfaceLoader::load(name, nullptr);
    if (!load.ok() || load.objects.empty()) return nullptr;
    auto cell = std::dynamic_pointer_cast<UITableViewCell>(load.objects.front());
    if (cell) cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    return cell;
}

}  // namespace

QWJ_Section_ViewController::QWJ_Section_ViewController()
    : FLViewController("QWJ_Section_ViewController") {
    sectionArray_ = json::array();
}

const Outlets& QWJ_Section_ViewController::outlets() {
    using T = QWJ_Section_ViewController;
    static const Outlets table = {
        outlet("myTableView", &T::myTableView),
        outlet("subjectLab", &T::subjectLab),
        action("backBtn:", &T::backBtn),
        action("challengeAll:", &T::challengeAll),
    };
    return table;
}

void QWJ_Section_ViewController::viewDidLoad() {
    FLViewController::viewDidLoad();
    sectionArray_ = json::array();
    if (myTableView) {
        myTableView->setDelegate(self<NSObject>());
        myTableView->setDataSource(self<NSObject>());
    }
    if (subjectLab) subjectLab->setText(bookName_);
}

// The fetch runs here and not once at load, so coming back from a test or ranking brings in the
// new section states.
void QWJ_Section_ViewController::viewWillAppear(bool animated) {
    FLViewController::viewWillAppear(animated);
    showLoding();
    Api::init(self<QWJ_Section_ViewController>(), kSectionTag)
        ->qw_studySection(bookid_, AppDelegate::shared()->qw_userid());
}

// Pairs with the endPage call in viewDidDisappear, under the same page name.
void QWJ_Section_ViewController::viewDidAppear(bool animated) {
    FLViewController::viewDidAppear(animated);
    UsageStatistics::shared().beginPage(kPageName);
}

void QWJ_Section_ViewController::viewDidDisappear(bool animated) {
    FLViewController::viewDidDisappear(animated);
    UsageStatistics::shared().endPage(kPageName);
}

// The loading sign goes away for any tag, before the tag check. A missing or non-array list
// becomes an empty array, so the table empties and the notice appears instead of old rows staying.
void QWJ_Section_ViewController::loaded(const json& payload, const std::string& tag) {
    closeLoding();
    if (tag != kSectionTag) return;
    const json* sections = objectForKeyNotNull(payload, "SECTIONS");
    sectionArray_ = sections && sections->is_array() ? *sections : json::array();
    if (myTableView) myTableView->reloadData();
    if (sectionArray_.empty()) showMessage("暂无数据！", 100);
}

void QWJ_Section_ViewController::error(const std::string& message) {
    closeLoding();
    showMessage(message, 100);
}

int QWJ_Section_ViewController::numberOfSectionsInTableView(const std::shared_ptr<UITableView>&) {
    return 1;
}

int QWJ_Section_ViewController::numberOfRowsInSection(const std::shared_ptr<UITableView>&, int) {
    return static_cast<int>(sectionArray_.size());
}

double QWJ_Section_ViewController::heightForRowAtIndexPath(const std::shared_ptr<UITableView>&,
                                                           const NSIndexPath&) {
    return kRowHeight;
}

std::shared_ptr<UITableViewCell> QWJ_Section_ViewController::cellForRowAtIndexPath(
    const std::shared_ptr<UITableView>& tableView, const NSIndexPath& indexPath) {
    // A negative row turns into a huge unsigned value, so the one comparison catches both ends; an
    // index out of range yields an empty record.
    const size_t row = static_cast<size_t>(indexPath.row());
    const json record = row < sectionArray_.size() ? sectionArray_[row] : json::object();
    if (intForKey(record, "TYPECODE") == 1) {
        auto unit = std::dynamic_pointer_cast<QWJ_Section_UnitCell>(
            rowFromFile(tableView, "QWJ_Section_UnitCell"));
        // The table needs a cell for every row, so a failed load gives a blank one, not null.
        if (!unit) return std::make_shared<UITableViewCell>();
        if (unit->titleLab) unit->titleLab->setText(textForKey(record, "TITLE"));
        return unit;
    }
    auto cell =
        std::dynamic_pointer_cast<QWJ_SectionCell>(rowFromFile(tableView, "QWJ_SectionCell"));
    if (!cell) return std::make_shared<UITableViewCell>();
    cell->initial(self<QWJ_Section_ViewController>(), record);
    return cell;
}

// Selecting a row does nothing; a section row reacts through its own button and title.
void QWJ_Section_ViewController::didSelectRowAtIndexPath(const std::shared_ptr<UITableView>&,
                                                         const NSIndexPath&) {}

void QWJ_Section_ViewController::backBtn(const id&) {
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

// Without a book id in the first record there is no group to rank.
void QWJ_Section_ViewController::challengeAll(const id&) {
    if (sectionArray_.empty()) return;
    if (!objectForKeyNotNull(sectionArray_[0], "BKID")) return;
    auto order = std::make_shared<QWJ_SJChallenge_Order>();
    order->initWithNibName("QWJ_SJChallenge_Order");
    // The first record stands for the whole list: its book id is the ranking key, with type 1
    // beside it.
    order->setKeyStr(textForKey(sectionArray_[0], "BKID"));
    order->setMyType(1);
    if (auto navigation = navigationController()) navigation->pushViewController(order, true);
}
