/*
 * Fills a table with one of three rankings, picked by a number. A Kind gathers what differs
 * between them, such as the request, the name of the answer's list, the cells and the row height,
 * so the table code needs no branches of its own. initial builds the table and asks for the data,
 * and the answer comes back through loaded or error. Row 0 is the title row, so entry i of
 * dateList stands in row i + 1.
 */
#include "challenge/PaiHangBang_List.h"

#include <algorithm>

#include "app/AppDelegate.h"
#include "app/FLViewController.h"
#include "challenge/QWJ_OrderCell.h"
#include "platform/foundation/RunLoop.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITableView.h"
#include "service/Api.h"
#include "util/DictionaryUtility.h"
#include "util/UIUtils.h"

namespace {

constexpr double kTitleRowHeight = 38;
constexpr double kMessageOffset = 100;
constexpr const char* kEmpty = "暂无排名记录！";

// These three functions give the differing Api calls one signature, so that a Kind can hold any of
// them; the star chart has no use for the key.
void sendGroup(Api& api, const std::string& userid, const std::string& key) {
    api.qw_getTotalScoreByBookId(userid, key);
}
void sendPaper(Api& api, const std::string& userid, const std::string& key) {
    api.qw_getPaperScoreByPid(userid, key);
}
void sendStars(Api& api, const std::string& userid, const std::string&) {
    api.qw_getStarChart(userid);
}

const PaiHangBang_List::Kind kGroup{
    "组内挑战排行榜",        "znorder", "CHGTotalScore", "QWJ_ZNOrderCell",
    "QWJ_ZNOrder_TitleCell", 38,        sendGroup};
const PaiHangBang_List::Kind kPaper{
    "试卷挑战排名",          "sjorder", "CHGPaperScore", "QWJ_SJOrderCell",
    "QWJ_SJOrder_TitleCell", 38,        sendPaper};
// Shares its title cell with the group ranking, but has rows of 85 where the others have 38.
const PaiHangBang_List::Kind kStars{
    "星级升降榜", "starChar", "CHGStarLevel", "QWJ_XJOrderCell", "QWJ_ZNOrder_TitleCell",
    85,           sendStars};

// The answer's list goes by the tag, whatever kind asked.
const char* listOfTag(const std::string& tag) {
    // A tag that is neither of these two falls back to the group's list.
    if (tag == kStars.tag) return kStars.list;
    if (tag == kPaper.tag) return kPaper.list;
    return kGroup.list;
}

}  // namespace

const PaiHangBang_List::Kind& PaiHangBang_List::kindOf(int type) {
    // Any number other than 1 and 2, zero and negatives included, means the star chart.
    if (type == 1) return kGroup;
    if (type == 2) return kPaper;
    return kStars;
}

std::shared_ptr<FLViewController> PaiHangBang_List::parentViewCtrl() const {
    // Being alive is not enough: a screen that was popped can still be held somewhere, so it must
    // also be on its navigation stack. Otherwise the result is null, and loaded and error then do
    // nothing.
    auto parent = parentViewCtrl_.lock();
    auto navigation = parent ? parent->navigationController() : nullptr;
    if (!navigation) return nullptr;
    const auto& stack = navigation->viewControllers();
    if (std::find(stack.begin(), stack.end(), parent) == stack.end()) return nullptr;
    return parent;
}

void PaiHangBang_List::initial(const std::shared_ptr<FLViewController>& parent, int type,
                               const std::string& keyStr) {
    parentViewCtrl_ = parent;
    myType = type;
    myKeyStr = keyStr;
    // A second call replaces the table instead of laying another over it.
    if (tvContent) tvContent->removeFromSuperview();
    tvContent =
        std::make_shared<UITableView>(CGRect{0, 0, bounds().size.width, bounds().size.height});
    tvContent->setBackgroundColor(UIColor::clearColor());
    tvContent->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    tvContent->setOutletName("tvContent");  // as the automation finds views from files
    addSubview(tvContent);
    tvContent->setDataSource(self<NSObject>());
    tvContent->setDelegate(self<NSObject>());
    // Must be set before the refresh header is added, as that call is not told which table it is
    // for.
    tableView = tvContent;
    setTextColor(UIColor::colorWithRed(0.4, 0.4, 0.4, 1));
    addPullToRefreshHeader();
    // Emptied here because a load that is not a refresh appends to what is there.
    dateList = json::array();
    asyncLoadDate();
}

void PaiHangBang_List::asyncLoadDate() {
    // Takes the weak pointer directly, so the indicator also shows for a screen that is not on the
    // stack yet.
    if (auto parent = parentViewCtrl_.lock()) parent->showLoding();
    // Offline nothing is sent and nothing answers: a pull must not stay open for ever.
    if (!Api::isReachability()) {
        if (isRefresh) endRefresh();
        return;
    }
    const Kind& kind = kindOf(myType);
    // The tag comes back with the answer, and loaded picks the list by it.
    auto api = Api::init(self<PaiHangBang_List>(), kind.tag);
    kind.send(*api, AppDelegate::shared()->qw_userid(), myKeyStr);
}

void PaiHangBang_List::refresh() {
    // Tells loaded to replace the rows and both outcomes to close the pull.
    isRefresh = true;
    asyncLoadDate();
}

void PaiHangBang_List::endRefresh() {
    isRefresh = false;
    // Goes through the run loop with no delay, so the header closes after the current handler and
    // not in the middle of it.
    performAfterDelay(self<PullRefreshTableViewController>(),
                      &PullRefreshTableViewController::stopLoading, 0);
}

void PaiHangBang_List::loaded(const json& payload, const std::string& tag) {
    // A screen that has left shows nothing more.
    auto parent = parentViewCtrl();
    if (!parent) return;
    parent->closeLoding();
    // The old rows go only now that an answer is here, so a failed pull leaves them standing.
    if (isRefresh) dateList = json::array();
    // An answer without the list adds no rows; the table is still reloaded and the empty message
    // follows.
    if (const json* rows = objectForKeyNotNull(payload, listOfTag(tag)); rows && rows->is_array())
        for (const json& row : *rows) dateList.push_back(row);
    if (tvContent) tvContent->reloadData();
    if (isRefresh) endRefresh();
    if (dateList.empty()) parent->showMessage(kEmpty, kMessageOffset);
}

void PaiHangBang_List::error(const std::string& message) {
    auto parent = parentViewCtrl();
    if (!parent) return;
    parent->closeLoding();
    parent->showMessage(message, kMessageOffset);
    if (isRefresh) endRefresh();
}

int PaiHangBang_List::numberOfSectionsInTableView(const std::shared_ptr<UITableView>&) {
    return 1;
}

int PaiHangBang_List::numberOfRowsInSection(const std::shared_ptr<UITableView>&, int) {
    // One more for the title row: ten entries give 11 rows, and an empty list still gives 1.
    return static_cast<int>(dateList.size()) + 1;
}

double PaiHangBang_List::heightForRowAtIndexPath(const std::shared_ptr<UITableView>&,
                                                 const NSIndexPath& indexPath) {
    return indexPath.row() == 0 ? kTitleRowHeight : kindOf(myType).rowHeight;
}

std::shared_ptr<UITableViewCell> PaiHangBang_List::cellForRowAtIndexPath(
    const std::shared_ptr<UITableView>& tableView, const NSIndexPath& indexPath) {
    const Kind& kind = kindOf(myType);
    const int row = indexPath.row();
    auto cell = UIUtils::newCellByNibName(tableView, row == 0 ? kind.titleCell : kind.rowCell);
    // The table gets a plain cell when none could be made from the nib.
    if (!cell) return std::make_shared<UITableViewCell>();
    auto rowCell = std::dynamic_pointer_cast<QWJ_OrderCell>(cell);
    // For the title row this wraps to a huge number, which the tests below keep from being used.
    // Row 1 shows entry 0 and passes 1 on as its row number.
    const size_t index = static_cast<size_t>(row - 1);
    if (row > 0 && rowCell && index < dateList.size())
        rowCell->update(dateList[index], parentViewCtrl(), row);
    return cell;
}

void PaiHangBang_List::didSelectRowAtIndexPath(const std::shared_ptr<UITableView>&,
                                               const NSIndexPath&) {}
