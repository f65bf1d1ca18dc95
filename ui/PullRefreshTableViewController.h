#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Property.h"
#include "platform/uikit/UIScrollViewDelegate.h"
#include "platform/uikit/UIView.h"

class UIActivityIndicatorView;
class UIColor;
class UIImageView;
class UILabel;
class UITableView;

// A view that gives the table a subclass stores in `tableView` a pull-to-refresh header: 52
// points above the first row, it invites a pull, turns its arrow once the pull passes 52 points
// and, when let go there, stays in view with a spinner while `refresh` runs. The subclass makes
// itself the table's delegate, so that the table's scrolling reaches the handlers below, and
// calls stopLoading when its data has come.
class PullRefreshTableViewController : public UIView,
                                       public UIScrollViewDelegate::WillBeginDragging,
                                       public UIScrollViewDelegate::DidScroll,
                                       public UIScrollViewDelegate::DidEndDragging {
  public:
    static constexpr double kHeaderHeight = 52;

    PullRefreshTableViewController();
    explicit PullRefreshTableViewController(const CGRect& frame);

    QW_PROPERTY(std::string, textPull, setTextPull)
    QW_PROPERTY(std::string, textRelease, setTextRelease)
    QW_PROPERTY(std::string, textLoading, setTextLoading)
    // Of both header labels; dark grey when none was set before the header is built.
    QW_PROPERTY(std::shared_ptr<UIColor>, textColor, setTextColor)
    QW_PROPERTY(std::shared_ptr<UIView>, refreshHeaderView, setRefreshHeaderView)
    QW_PROPERTY(std::shared_ptr<UILabel>, refreshTipsLabel, setRefreshTipsLabel)
    QW_PROPERTY(std::shared_ptr<UILabel>, refreshDateLabel, setRefreshDateLabel)
    QW_PROPERTY(std::shared_ptr<UIImageView>, refreshArrow, setRefreshArrow)
    QW_PROPERTY(std::shared_ptr<UIActivityIndicatorView>, refreshSpinner, setRefreshSpinner)

    void setupStrings();
    void addPullToRefreshHeader();
    // "最后更新: " and the local time now, as "M月d日 H:mm".
    static std::string timestamp();

    void scrollViewWillBeginDragging(const std::shared_ptr<UIScrollView>& scrollView) override;
    void scrollViewDidScroll(const std::shared_ptr<UIScrollView>& scrollView) override;
    void scrollViewDidEndDragging(const std::shared_ptr<UIScrollView>& scrollView,
                                  bool decelerate) override;

    void startLoading();
    void stopLoading();
    void stopLoadingComplete();
    // What a pull let go past the header starts; this one only ends it, 2 seconds later.
    virtual void refresh();

    bool loading() const { return isLoading; }

  protected:
    std::shared_ptr<UITableView> tableView;
    bool isDragging = false;
    bool isLoading = false;
};
