/*
 * Feeds a table from lists kept in the shared AppDelegate and reports the tapped record to a
 * delegate. The constructor takes over the session's selectType, and recordsOf turns that kind
 * into a JSON array of records, so the table code is the same for areas and for plain grade or
 * class names. The records are fetched anew for each table callback and not kept here, which is
 * why row numbers are checked against the current size.
 */
#include "account/QWJ_Select_ViewController.h"

#include "app/AppDelegate.h"
#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/Outlets.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "util/DictionaryUtility.h"

namespace {

constexpr const char* kCellIdentifier = "cell";

// Gives plain names the shape of area records, so "AREANAME" can be read from either: two names
// become two objects with that one key.
json namedRecords(const std::vector<std::string>& names) {
    json records = json::array();
    for (const auto& name : names) records.push_back({{"AREANAME", name}});
    return records;
}

// A list that has not been set to an array counts as empty, so size() is a row count and not the
// number of an object's members.
json listOrNothing(const json& list) {
    return list.is_array() ? list : json::array();
}

}  // namespace

QWJ_Select_ViewController::QWJ_Select_ViewController()
    : FLViewController("QWJ_Select_ViewController") {
    // Read once, so the session must hold the wanted kind before the chooser is made; without a
    // session it stays 0, which has no rows.
    if (auto app = AppDelegate::shared()) selectType_ = app->selectType();
}

const Outlets& QWJ_Select_ViewController::outlets() {
    static const Outlets table = {
        outlet("myTableView", &QWJ_Select_ViewController::myTableView),
    };
    return table;
}

json QWJ_Select_ViewController::recordsOf(int selectType) {
    auto app = AppDelegate::shared();
    if (!app) return json::array();
    switch (selectType) {
        case 1:
            return listOrNothing(app->qw_provinceArray());
        case 2:
            return listOrNothing(app->qw_cityArray());
        case 3:
            return listOrNothing(app->qw_areasArray());
        case 4:
            return namedRecords(app->qw_gradeArray());
        case 5:
            return namedRecords(app->qw_classArray());
        default:
            return json::array();
    }
}

void QWJ_Select_ViewController::viewDidLoad() {
    FLViewController::viewDidLoad();
    if (!myTableView) return;
    myTableView->setDataSource(self<NSObject>());
    myTableView->setDelegate(self<NSObject>());
}

void QWJ_Select_ViewController::viewWillAppear(bool animated) {
    FLViewController::viewWillAppear(animated);
    if (myTableView) myTableView->reloadData();
}

int QWJ_Select_ViewController::numberOfRowsInSection(const std::shared_ptr<UITableView>&, int) {
    return static_cast<int>(recordsOf(selectType_).size());
}

std::shared_ptr<UITableViewCell> QWJ_Select_ViewController::cellForRowAtIndexPath(
    const std::shared_ptr<UITableView>& tableView, const NSIndexPath& indexPath) {
    auto cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) {
        cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, kCellIdentifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::Gray);
    }
    json records = recordsOf(selectType_);
    std::string text;
    if (indexPath.row() >= 0 && indexPath.row() < static_cast<int>(records.size()))
        text = textForKey(records[static_cast<size_t>(indexPath.row())], "AREANAME");
    // Font and text are set on new and reused cells alike, as a reused one still carries its
    // former row.
    cell->textLabel()->setFont(UIFont::systemFontOfSize(17));
    cell->textLabel()->setText(text);
    return cell;
}

void QWJ_Select_ViewController::didSelectRowAtIndexPath(
    const std::shared_ptr<UITableView>& tableView, const NSIndexPath& indexPath) {
    json records = recordsOf(selectType_);
    if (indexPath.row() < 0 || indexPath.row() >= static_cast<int>(records.size())) return;
    if (auto cell = tableView->cellForRowAtIndexPath(indexPath))
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    // The delegate is held weakly, so a form that is gone gets no report.
    if (auto target = delegate())
        target->mySelectBtn(records[static_cast<size_t>(indexPath.row())]);
}
