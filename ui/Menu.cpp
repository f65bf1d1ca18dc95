/*
 * Shows a table of grades, terms or account functions and reports the row picked.
 * selectGradeOrTerm stores the kind in category_, fills nameArr, and picArr for the functions, and
 * builds the table with the menu as data source and delegate. The table's callbacks then read
 * those members to choose the row's height, cell and content. A tap goes to the delegate with the
 * row and category_, so the receiver can tell the lists apart.
 */
#include "ui/Menu.h"

#include "platform/uikit/InterfaceLoader.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "ui/GradeAndSemesterCell.h"
#include "ui/MenuCell.h"
#include "ui/MenuDelegate.h"
#include "util/UIUtils.h"

namespace {

// Matched by position with the icons below: row 0 takes "nc.png". A text added without an icon
// gets a row with no picture.
const std::vector<std::string> kFunctions = {"修改资料", "咨询反馈", "注销"};
const std::vector<std::string> kFunctionIcons = {"nc.png", "zxfk.png", "zx.png"};

constexpr double kShortRow = 30;
constexpr double kTallRow = 40;

bool isGradeOrTerm(int category) {
    return category == 1 || category == 2;
}

// A reused row of the table, or the first object of the row's interface file.
template <class Cell>
std::shared_ptr<Cell> rowFromFile(const std::shared_ptr<UITableView>& table,
                                  const std::string& name) {
    // The interface file's name doubles as the reuse identifier. A reused row of another class
    // fails the cast and a new one is loaded.
    if (auto reused =
            std::dynamic_pointer_cast<Cell>(table->dequeueReusableCellWithIdentifier(name)))
        return reused;
    InterfaceLoad load = InterfaceLoader::load(name, nullptr);
    if (!load.ok() || load.objects.empty()) return nullptr;
    return std::dynamic_pointer_cast<Cell>(load.objects.front());
}

}  // namespace

void Menu::selectGradeOrTerm(int kind) {
    category_ = kind;
    // The frames follow the row heights: three functions of 40 need 120 of the 130 points, two
    // terms of 30 fill 60, and 270 shows nine grades. Another kind builds no table and leaves the
    // texts as they were.
    if (kind == 3) {
        nameArr = kFunctions;
        // Emptied first, so that choosing the functions again does not append the icons twice.
        picArr.clear();
        for (const auto& icon : kFunctionIcons) picArr.push_back(UIImage::imageNamed(icon));
        makeTable(CGRectMake(0, 0, 140, 130));
    } else if (kind == 2) {
        nameArr = UIUtils::getTermArray();
        makeTable(CGRectMake(0, 0, 140, 60));
    } else if (kind == 1) {
        nameArr = UIUtils::getGradeArray();
        makeTable(CGRectMake(0, 0, 140, 270));
    }
    if (tv) tv->setBackgroundColor(UIColor::blackColor());
}

void Menu::initGradeArr() {
    // With this flag set, functionCell leaves the row's picture alone.
    isGradecategory = true;
    makeTable(CGRectMake(0, 0, 140, 200));
    nameArr = UIUtils::getGradeArray();
}

void Menu::makeTable(const CGRect& frame) {
    tv = std::make_shared<UITableView>(frame);
    // Named after the member, so that scripts can pick a row.
    tv->setOutletName("tv");
    tv->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    tv->setDataSource(self<NSObject>());
    tv->setDelegate(self<NSObject>());
    addSubview(tv);
}

int Menu::numberOfSectionsInTableView(const std::shared_ptr<UITableView>&) {
    return 1;
}

int Menu::numberOfRowsInSection(const std::shared_ptr<UITableView>&, int) {
    return static_cast<int>(nameArr.size());
}

double Menu::heightForRowAtIndexPath(const std::shared_ptr<UITableView>&, const NSIndexPath&) {
    return isGradeOrTerm(category_) ? kShortRow : kTallRow;
}

std::shared_ptr<UITableViewCell> Menu::cellForRowAtIndexPath(
    const std::shared_ptr<UITableView>& tableView, const NSIndexPath& indexPath) {
    // A negative row becomes a huge unsigned number, so the one comparison below rejects it as
    // well.
    const auto row = static_cast<std::size_t>(indexPath.row());
    std::shared_ptr<UITableViewCell> cell;
    if (row < nameArr.size())
        cell = isGradeOrTerm(category_) ? gradeOrTermCell(tableView, row)
                                        : functionCell(tableView, row);
    // Stands in for a row out of range or an interface file that did not load, so the table still
    // gets a cell.
    if (!cell) cell = std::make_shared<UITableViewCell>();
    // The 255.0 matters: in whole numbers 230 / 255 would be 0, giving black instead of about 0.9.
    cell->setBackgroundColor(UIColor::colorWithRed(230 / 255.0, 230 / 255.0, 230 / 255.0, 1));
    return cell;
}

std::shared_ptr<UITableViewCell> Menu::gradeOrTermCell(const std::shared_ptr<UITableView>& table,
                                                       std::size_t row) {
    auto cell = rowFromFile<GradeAndSemesterCell>(table, "GradeAndSemesterCell");
    if (cell && cell->GandSname) cell->GandSname->setText(nameArr[row]);
    return cell;
}

std::shared_ptr<UITableViewCell> Menu::functionCell(const std::shared_ptr<UITableView>& table,
                                                    std::size_t row) {
    auto cell = rowFromFile<MenuCell>(table, "MenuCell");
    if (!cell) return nullptr;
    // Set even when there is no icon, since a reused row may still carry the picture of another.
    if (!isGradecategory && cell->touxiang)
        cell->touxiang->setImage(row < picArr.size() ? picArr[row] : nullptr);
    if (cell->GNname) cell->GNname->setText(nameArr[row]);
    return cell;
}

// A row beyond the list's texts reports nothing.
void Menu::didSelectRowAtIndexPath(const std::shared_ptr<UITableView>&,
                                   const NSIndexPath& indexPath) {
    if (indexPath.row() < 0 || static_cast<std::size_t>(indexPath.row()) >= nameArr.size()) return;
    // Locking keeps the delegate alive during the call. If it is gone, or is no MenuDelegate, the
    // cast gives null and the tap is ignored.
    auto delegate = delegate_.lock();
    if (auto* told = dynamic_cast<MenuDelegate*>(delegate.get()))
        told->ClickFunctionModule(indexPath.row(), category_);
}
