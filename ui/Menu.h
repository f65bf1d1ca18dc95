#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UITableViewDataSource.h"
#include "platform/uikit/UITableViewDelegate.h"
#include "platform/uikit/UIView.h"

class UIImage;
class UITableView;

// The drop-down list shown in a popover: the grades (kind 1), the terms (kind 2) or the
// account functions (kind 3), made by selectGradeOrTerm; or the grades of the sign-up forms
// (kind 0, rows without icons), made by initGradeArr. A picked row goes to the delegate
// (MenuDelegate) with the list's kind; the owner closes the popover.
class Menu : public UIView,
             public UITableViewDataSource::NumberOfSections,
             public UITableViewDataSource::NumberOfRows,
             public UITableViewDataSource::CellForRow,
             public UITableViewDelegate::HeightForRow,
             public UITableViewDelegate::DidSelectRow {
  public:
    using UIView::UIView;

    // Held weakly; told through MenuDelegate.
    std::shared_ptr<NSObject> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<NSObject>& delegate) { delegate_ = delegate; }
    int category() const { return category_; }
    void setCategory(int category) { category_ = category; }

    // Sets the kind and builds its list; a kind outside 1 to 3 builds none.
    void selectGradeOrTerm(int kind);
    // The nine grades, five rows at a time; the kind stays as it is.
    void initGradeArr();

    int numberOfSectionsInTableView(const std::shared_ptr<UITableView>& tableView) override;
    int numberOfRowsInSection(const std::shared_ptr<UITableView>& tableView, int section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        const std::shared_ptr<UITableView>& tableView, const NSIndexPath& indexPath) override;
    double heightForRowAtIndexPath(const std::shared_ptr<UITableView>& tableView,
                                   const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(const std::shared_ptr<UITableView>& tableView,
                                 const NSIndexPath& indexPath) override;

    const std::shared_ptr<UITableView>& tableView() const { return tv; }
    const std::vector<std::string>& names() const { return nameArr; }

  private:
    void makeTable(const CGRect& frame);
    std::shared_ptr<UITableViewCell> gradeOrTermCell(const std::shared_ptr<UITableView>& table,
                                                     std::size_t row);
    std::shared_ptr<UITableViewCell> functionCell(const std::shared_ptr<UITableView>& table,
                                                  std::size_t row);

    std::weak_ptr<NSObject> delegate_;
    int category_ = 0;
    std::shared_ptr<UITableView> tv;
    std::vector<std::string> nameArr;
    std::vector<std::shared_ptr<UIImage>> picArr;
    bool isGradecategory = false;
};
