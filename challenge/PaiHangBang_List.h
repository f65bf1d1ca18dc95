#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/uikit/UITableViewDataSource.h"
#include "platform/uikit/UITableViewDelegate.h"
#include "service/ApiDelegate.h"
#include "ui/PullRefreshTableViewController.h"

class Api;
class FLViewController;

// The table of one ranking under its title row, numbered from 1 in the order the service
// ranks it; loads once when set up and again at every pull. The hosting screen shows the
// waiting indicator and the messages, and owns the list; the list only looks it up.
class PaiHangBang_List : public PullRefreshTableViewController,
                         public ApiDelegate,
                         public ApiErrorDelegate,
                         public UITableViewDataSource::NumberOfSections,
                         public UITableViewDataSource::NumberOfRows,
                         public UITableViewDataSource::CellForRow,
                         public UITableViewDelegate::HeightForRow,
                         public UITableViewDelegate::DidSelectRow {
  public:
    // What sets one ranking kind apart.
    struct Kind {
        const char* title;
        const char* tag;
        const char* list;  // the answer's list of rows
        const char* rowCell;
        const char* titleCell;
        double rowHeight;  // of the numbered rows; the title row is 38 high
        void (*send)(Api& api, const std::string& userid, const std::string& key);
    };
    // 1 the group ranking of a book, 2 the ranking of one paper, any other the star chart.
    static const Kind& kindOf(int type);

    using PullRefreshTableViewController::PullRefreshTableViewController;

    void initial(const std::shared_ptr<FLViewController>& parent, int type,
                 const std::string& keyStr);
    void asyncLoadDate();
    void refresh() override;

    void loaded(const json& payload, const std::string& tag) override;
    void error(const std::string& message) override;

    int numberOfSectionsInTableView(const std::shared_ptr<UITableView>& tableView) override;
    int numberOfRowsInSection(const std::shared_ptr<UITableView>& tableView, int section) override;
    double heightForRowAtIndexPath(const std::shared_ptr<UITableView>& tableView,
                                   const NSIndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        const std::shared_ptr<UITableView>& tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(const std::shared_ptr<UITableView>& tableView,
                                 const NSIndexPath& indexPath) override;

    // The hosting screen while it is on a navigation stack; null once it has left.
    std::shared_ptr<FLViewController> parentViewCtrl() const;

    int myType = 0;
    std::string myKeyStr;
    std::shared_ptr<UITableView> tvContent;
    json dateList = json::array();
    bool isRefresh = false;

  private:
    // A pull's load has been answered, has failed or was never sent.
    void endRefresh();

    std::weak_ptr<FLViewController> parentViewCtrl_;
};
