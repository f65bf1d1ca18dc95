#pragma once

#include <memory>

#include "app/FLViewController.h"
#include "platform/foundation/Json.h"
#include "platform/uikit/UITableViewDataSource.h"
#include "platform/uikit/UITableViewDelegate.h"

class UITableView;

// What the chooser tells the form: the chosen record, with at least "AREANAME".
struct QWJ_Select_ViewControllerDelegate {
    virtual ~QWJ_Select_ViewControllerDelegate() = default;
    virtual void mySelectBtn(const json& record) = 0;
};

// The sign-up form's list of choices, shown in a popover: the list named by the session's
// selectType (1 provinces, 2 cities, 3 districts, 4 grades, 5 classes).
class QWJ_Select_ViewController : public FLViewController,
                                  public UITableViewDataSource::NumberOfRows,
                                  public UITableViewDataSource::CellForRow,
                                  public UITableViewDelegate::DidSelectRow {
  public:
    QWJ_Select_ViewController();

    const Outlets& outlets() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfRowsInSection(const std::shared_ptr<UITableView>& tableView, int section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        const std::shared_ptr<UITableView>& tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(const std::shared_ptr<UITableView>& tableView,
                                 const NSIndexPath& indexPath) override;

    std::shared_ptr<QWJ_Select_ViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<QWJ_Select_ViewControllerDelegate>& delegate) {
        delegate_ = delegate;
    }

    // Which list this chooser shows, fixed when it is made: a later change of the session's
    // choice cannot swap the rows under the pupil's finger.
    int selectType() const { return selectType_; }
    void setSelectType(int type) { selectType_ = type; }
    // The records of a list kind, as the form gets them back.
    static json recordsOf(int selectType);

    std::shared_ptr<UITableView> myTableView;

  private:
    int selectType_ = 0;
    std::weak_ptr<QWJ_Select_ViewControllerDelegate> delegate_;
};
