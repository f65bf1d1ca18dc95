/*
 * Builds the header above the table and runs the pull through two flags, isDragging and isLoading.
 * While the user drags, scrolling switches the text and the arrow; letting go far enough calls
 * startLoading, which opens the top inset and calls refresh. stopLoading closes the inset, and
 * stopLoadingComplete resets the header once that animation ends. The table must be stored before
 * the header is built, or the header is not attached to it.
 */
#include "ui/PullRefreshTableViewController.h"

#include <numbers>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WallClock.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableView.h"

namespace {

constexpr double kHeaderWidth = 320;
constexpr double kLoadingAnimationSeconds = 0.3;
constexpr double kBaseRefreshSeconds = 2.0;

// Built once and shared by all views. The fifth of March at seven past nine gives "3月5日 9:07".
const DateFormatter& sharedFormatter() {
    static const DateFormatter formatter("M月d日 H:mm");
    return formatter;
}

std::shared_ptr<UILabel> headerLabel(const CGRect& frame, double fontSize,
                                     const std::shared_ptr<UIColor>& color) {
    auto label = std::make_shared<UILabel>(frame);
    label->setBackgroundColor(UIColor::clearColor());
    label->setFont(UIFont::boldSystemFontOfSize(fontSize));
    label->setTextAlignment(NSTextAlignment::Center);
    label->setTextColor(color);
    return label;
}

bool isLightText(const std::shared_ptr<UIColor>& color) {
    return color && *color == *UIColor::lightTextColor();
}

void turnArrow(const std::shared_ptr<UIImageView>& arrow, double radians) {
    if (arrow) arrow->setTransform(CGAffineTransform::rotation(radians));
}

}  // namespace

PullRefreshTableViewController::PullRefreshTableViewController() {
    setupStrings();
}

PullRefreshTableViewController::PullRefreshTableViewController(const CGRect& frame)
    : UIView(frame) {
    setupStrings();
}

// Run by both constructors, so a subclass can replace the texts afterwards. The pull text is
// already copied into the label when the header is built; the other two are read when they are
// shown.
void PullRefreshTableViewController::setupStrings() {
    textPull_ = "下拉可以刷新";
    textRelease_ = "松开即可刷新";
    textLoading_ = "正在读取⋯⋯";
}

std::string PullRefreshTableViewController::timestamp() {
    return "最后更新: " + sharedFormatter().format(WallClock::now());
}

void PullRefreshTableViewController::addPullToRefreshHeader() {
    if (!textColor_) textColor_ = UIColor::darkGrayColor();
    // Centred on the view: a view narrower than the header puts it partly off the left edge.
    const double x = (static_cast<int>(bounds().size.width) - static_cast<int>(kHeaderWidth)) / 2;
    // The division is in whole numbers: a width of 375 gives 55 / 2 = 27, and a width of 300 gives
    // -10. The negative y hides the header above the first row until the table is pulled down.
    refreshHeaderView_ =
        std::make_shared<UIView>(CGRect{x, -kHeaderHeight, kHeaderWidth, kHeaderHeight});
    refreshHeaderView_->setBackgroundColor(UIColor::clearColor());

    refreshTipsLabel_ = headerLabel({0, 0, kHeaderWidth, 34.666668}, 15, textColor_);
    refreshTipsLabel_->setText(textPull_);
    // The date label ends at 20.8 + 31.2 = 52, the header's bottom. It overlaps the tips label,
    // which reaches down to about 34.7, so both need their clear backgrounds.
    refreshDateLabel_ = headerLabel({0, 20.8, kHeaderWidth, 31.2}, 12, textColor_);
    refreshDateLabel_->setText(timestamp());

    // Light text gets the white spinner and arrow, any other colour the grey ones. The choice is
    // made only here, when the header is built.
    const bool light = isLightText(textColor_);
    refreshSpinner_ = std::make_shared<UIActivityIndicatorView>(
        light ? UIActivityIndicatorViewStyle::White : UIActivityIndicatorViewStyle::Gray);
    refreshArrow_ = std::make_shared<UIImageView>(
        UIImage::imageNamed(light ? "arrowWhite.png" : "arrowGray.png"));
    refreshArrow_->setFrame({26, 4, 27, 44});
    refreshSpinner_->setFrame({65, 11, 20, 20});
    // The spinner has not been started yet, so it stays out of sight until startLoading.
    refreshSpinner_->setHidesWhenStopped(true);

    refreshHeaderView_->addSubview(refreshTipsLabel_);
    refreshHeaderView_->addSubview(refreshDateLabel_);
    refreshHeaderView_->addSubview(refreshArrow_);
    refreshHeaderView_->addSubview(refreshSpinner_);
    if (!tableView) return;
    tableView->addSubview(refreshHeaderView_);
    tableView->bringSubviewToFront(refreshHeaderView_.get());
}

void PullRefreshTableViewController::scrollViewWillBeginDragging(
    const std::shared_ptr<UIScrollView>&) {
    // A drag begun while loading is not recorded, so the text and arrow do not follow it even if
    // loading ends before the finger lifts.
    if (isLoading) return;
    isDragging = true;
}

void PullRefreshTableViewController::scrollViewDidScroll(
    const std::shared_ptr<UIScrollView>& scrollView) {
    // Negative when the table is pulled down past its top. While loading, the top inset follows
    // it: -30 gives an inset of 30, -52 gives 52, and a pull beyond that leaves the inset alone.
    const double y = scrollView->contentOffset().y;
    if (isLoading) {
        // The header stays in view while the content is held down, not while scrolled up.
        if (y > 0)
            scrollView->setContentInset({});
        else if (y >= -kHeaderHeight)
            scrollView->setContentInset({-y, 0, 0, 0});
        return;
    }
    if (!isDragging || y >= 0) return;
    const bool past = y < -kHeaderHeight;
    UIView::beginAnimations("");
    if (refreshTipsLabel_) refreshTipsLabel_->setText(past ? textRelease_ : textPull_);
    // Half a turn points the arrow the other way; a full turn is its upright position again.
    turnArrow(refreshArrow_, past ? std::numbers::pi : 2 * std::numbers::pi);
    UIView::commitAnimations();
}

void PullRefreshTableViewController::scrollViewDidEndDragging(
    const std::shared_ptr<UIScrollView>& scrollView, bool) {
    if (isLoading) return;
    isDragging = false;
    // An offset of -52 or less starts loading; at -51 the table just springs back.
    if (scrollView->contentOffset().y <= -kHeaderHeight) startLoading();
}

void PullRefreshTableViewController::startLoading() {
    // Set before the inset changes, so that scrolling from here on takes the loading branch and
    // the tips text is not overwritten.
    isLoading = true;
    UIView::beginAnimations("");
    UIView::setAnimationDuration(kLoadingAnimationSeconds);
    if (tableView) tableView->setContentInset({kHeaderHeight, 0, 0, 0});
    if (refreshTipsLabel_) refreshTipsLabel_->setText(textLoading_);
    if (refreshArrow_) refreshArrow_->setHidden(true);
    if (refreshSpinner_) refreshSpinner_->startAnimating();
    UIView::commitAnimations();
    // Comes last, after the animation is committed, because an override may call stopLoading at
    // once, and that opens an animation of its own.
    refresh();
}

void PullRefreshTableViewController::stopLoading() {
    isLoading = false;
    UIView::beginAnimations("");
    UIView::setAnimationDuration(kLoadingAnimationSeconds);
    // Held weakly so that the callback does not keep the view alive; if the view is gone when the
    // animation ends, nothing is reset.
    std::weak_ptr<PullRefreshTableViewController> weak = self<PullRefreshTableViewController>();
    UIView::setAnimationDidStop([weak] {
        if (auto me = weak.lock()) me->stopLoadingComplete();
    });
    // Only the inset and the arrow change during the animation. The loading text and the spinner
    // stay until stopLoadingComplete, so the header slides away unchanged.
    if (tableView) tableView->setContentInset({});
    turnArrow(refreshArrow_, 2 * std::numbers::pi);
    UIView::commitAnimations();
}

// The date is the time when loading ended, not when the pull began.
void PullRefreshTableViewController::stopLoadingComplete() {
    if (refreshTipsLabel_) refreshTipsLabel_->setText(textPull_);
    if (refreshArrow_) refreshArrow_->setHidden(false);
    if (refreshDateLabel_) refreshDateLabel_->setText(timestamp());
    if (refreshSpinner_) refreshSpinner_->stopAnimating();
}

// An override has to see to it that stopLoading is called; until then isLoading stays true and
// further pulls start nothing.
void PullRefreshTableViewController::refresh() {
    auto me = self<PullRefreshTableViewController>();
    if (!me) return;
    performAfterDelay(me, &PullRefreshTableViewController::stopLoading, kBaseRefreshSeconds);
}
