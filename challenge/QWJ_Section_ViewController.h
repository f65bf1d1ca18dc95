/*
 * Declares a list screen that acts as data source and delegate of its table and as delegate of its
 * requests. The caller sets the book id and name before the screen loads; from then on the answer
 * callback fills the record array and the table callbacks read it. Section rows get the screen
 * passed in as they are configured and hold it weakly.
 */
#pragma once

#include <memory>
#include <string>

#include "app/FLViewController.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Property.h"
#include "platform/uikit/UITableViewDataSource.h"
#include "platform/uikit/UITableViewDelegate.h"
#include "service/ApiDelegate.h"

class UILabel;
class UITableView;

// The section list of one book: fetches the sections on every appearance and lists them, unit
// header rows between section rows, and opens the book's group ranking.
class QWJ_Section_ViewController : public FLViewController,
                                   public ApiDelegate,
                                   public ApiErrorDelegate,
                                   public UITableViewDataSource::NumberOfSections,
                                   public UITableViewDataSource::NumberOfRows,
                                   public UITableViewDataSource::CellForRow,
                                   public UITableViewDelegate::HeightForRow,
                                   public UITableViewDelegate::DidSelectRow {
  public:
    QWJ_Section_ViewController();

    // Both are read late, the name in viewDidLoad and the id at every appearance, so both must be
    // set before the push.
    QW_PROPERTY(std::string, bookid, setBookid)
    QW_PROPERTY(std::string, bookName, setBookName)
    // The section records, in the service's order.
    QW_PROPERTY(json, sectionArray, setSectionArray)

    const Outlets& outlets() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void loaded(const json& payload, const std::string& tag) override;
    // Ends the loading sign as an answer does, shows the message and leaves the rows as they were.
    void error(const std::string& message) override;

    int numberOfSectionsInTableView(const std::shared_ptr<UITableView>& tableView) override;
    int numberOfRowsInSection(const std::shared_ptr<UITableView>& tableView, int section) override;
    double heightForRowAtIndexPath(const std::shared_ptr<UITableView>& tableView,
                                   const NSIndexPath& indexPath) override;
    // Builds from the stored record at the row's index and never returns null.
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        const std::shared_ptr<UITableView>& tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(const std::shared_ptr<UITableView>& tableView,
                                 const NSIndexPath& indexPath) override;

    void backBtn(const id& sender);
    void challengeAll(const id& sender);

    // Outlets.
    std::shared_ptr<UITableView> myTableView;
    std::shared_ptr<UILabel> subjectLab;
};
