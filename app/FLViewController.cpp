/*
 * Gives a screen its loading overlay, messages, waiting indicator and movie picking. The overlay
 * is built on first use: makeLoadingLayer creates the layer, showSpinner and showTips put their
 * parts in it, and bringLoadingViewToFront fades it in. Closing only fades it out, so the next
 * call reuses the parts. The waiting indicator is a new panel each time, held in HUD until
 * closeLoding drops it. Movie picking runs from the action sheet through a picker to a subclass
 * that implements PickerCallback.
 */
#include "app/FLViewController.h"

#include "platform/foundation/RunLoop.h"
#include "platform/kit/ProgressPanel.h"
#include "platform/uikit/UIActionSheet.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIView.h"

namespace {
constexpr double kFadeSeconds = 0.3;
constexpr double kMessageSeconds = 2.0;
constexpr double kWaitingCloseSeconds = 60.0;

CGPoint centerOf(const UIView& view) {
    return view.center();
}
CGPoint offset(CGPoint point, double dy) {
    return {point.x, point.y + dy};
}
}  // namespace

void FLViewController::showLoadingView() {
    showLoadingView(CGRect{{0, 0}, {120, 100}}, true, "正在加载……");
}

void FLViewController::showLoadingView(const CGRect& frame, bool withIndicator,
                                       const std::string& tips) {
    // The test screen, the only user, is shown turned to landscape.
    CGRect screen = UIScreen::mainScreen()->bounds();
    // Height and width change places: a screen of 320 by 568 points gives a layer of 568 by 320
    // with its centre at (284, 160), which puts the spinner at (284, 140) and the text at (284,
    // 190).
    CGRect turned{{0, 0}, {screen.size.height, screen.size.width}};
    makeLoadingLayer(turned, frame, false);
    CGPoint center = centerOf(*loadingView);
    showSpinner(withIndicator, offset(center, -20), false);
    showTips(tips, offset(center, 30));
    bringLoadingViewToFront();
}

void FLViewController::showLoadingView(bool withIndicator) {
    makeLoadingLayer(view()->frame(), CGRect{}, true);
    showSpinner(withIndicator, centerOf(*loadingView), true);
    bringLoadingViewToFront();
}

// Only the first call builds the layer; a later one ignores its arguments and keeps the first
// frame, colour and box. Has to run before showSpinner and showTips, which add to loadingView
// without testing it.
void FLViewController::makeLoadingLayer(const CGRect& frame, const CGRect& boxFrame, bool opaque) {
    if (loadingView) {
        loadingView->setHidden(false);
        return;
    }
    loadingView = std::make_shared<UIView>(frame);
    loadingView->setBackgroundColor(opaque ? UIColor::blackColor() : UIColor::clearColor());
    // Starts invisible so that the fade in bringLoadingViewToFront has something to raise.
    loadingView->setAlpha(0);
    view()->addSubview(loadingView);
    if (opaque) return;
    loadingView->setCenter({frame.size.width / 2, frame.size.height / 2});
    auto box = std::make_shared<UIView>(boxFrame);
    box->setBackgroundColor(UIColor::blackColor());
    box->setAlpha(0.7);
    loadingView->addSubview(box);
    // The layer's origin is (0, 0) here, so its centre has the same coordinates in its parent as
    // inside itself, and the box lands in the middle.
    box->setCenter(loadingView->center());
    box->layer().cornerRadius = 10;
}

// The spinner is made the first time it is wanted and afterwards only hidden or shown, so center
// and toFront count just that once.
void FLViewController::showSpinner(bool wanted, CGPoint center, bool toFront) {
    if (!wanted) {
        if (indicatorView) indicatorView->setHidden(true);
        return;
    }
    if (indicatorView) {
        indicatorView->setHidden(false);
        return;
    }
    indicatorView = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::White);
    indicatorView->setFrame({{0, 0}, {30, 30}});
    loadingView->addSubview(indicatorView);
    if (toFront) loadingView->bringSubviewToFront(indicatorView.get());
    indicatorView->setCenter(center);
    indicatorView->startAnimating();
}

// An empty text hides the label. An existing label takes the new text but stays where it was first
// put.
void FLViewController::showTips(const std::string& tips, CGPoint center) {
    if (tips.empty()) {
        if (loadingTips) loadingTips->setHidden(true);
        return;
    }
    if (loadingTips) {
        loadingTips->setText(tips);
        loadingTips->setHidden(false);
        return;
    }
    loadingTips = std::make_shared<UILabel>(CGRect{{0, 0}, {120, 30}});
    loadingTips->setBackgroundColor(UIColor::clearColor());
    loadingTips->setTextColor(UIColor::whiteColor());
    loadingTips->setShadowColor(UIColor::colorWithWhite(0, 0.5));
    loadingTips->setShadowOffset({0, 1});
    loadingTips->setFont(UIFont::boldSystemFontOfSize(17));
    loadingTips->setTextAlignment(NSTextAlignment::Center);
    loadingTips->setText(tips);
    loadingView->addSubview(loadingTips);
    loadingTips->setCenter(center);
}

void FLViewController::bringLoadingViewToFront() {
    if (!loadingView) return;
    view()->bringSubviewToFront(loadingView.get());
    fadeLoadingView(1.0, "loadingView_In");
}

void FLViewController::closeLoadingView() {
    fadeLoadingView(0.0, "loadingView_Out");
}

void FLViewController::fadeLoadingView(double alpha, const std::string& animation) {
    if (!loadingView) return;
    // The changes made between begin and commit are the ones animated, so setAlpha has to stay
    // inside the pair.
    UIView::beginAnimations(animation);
    UIView::setAnimationDuration(kFadeSeconds);
    UIView::setAnimationCurve(UIViewAnimationCurve::EaseIn);
    loadingView->setAlpha(alpha);
    UIView::commitAnimations();
}

bool FLViewController::isTallScreen() {
    return UIScreen::mainScreen()->pixelHeight() >= 1136;
}

void FLViewController::moveDown(const std::shared_ptr<UIView>& view, double points) {
    if (!view) return;
    CGPoint center = view->center();
    center.y += points;
    view->setCenter(center);
}

void FLViewController::showMessage(const std::string& text, double viewHeight) {
    auto navigation = navigationController();
    if (!navigation) return;
    auto panel = ProgressPanel::showAddedTo(navigation->view(), true);
    panel->setMode(ProgressPanelMode::Text);
    panel->setLabelText(text);
    panel->setMargin(10);
    panel->setYOffset(viewHeight);
    // Each message adds a panel of its own; without this the hidden ones would pile up in the
    // navigation controller's view.
    panel->setRemoveFromSuperViewOnHide(true);
    panel->hide(true, kMessageSeconds);
}

// Closes the previous indicator first, since HUD can hold only one and the old panel would
// otherwise stay on the view. With one indicator shown at second 0 and another at second 50, the
// first call's timer closes the later one at second 60.
void FLViewController::showLoding() {
    closeLoding();
    HUD = std::make_shared<ProgressPanel>(view());
    view()->addSubview(HUD);
    HUD->setLabelText("请耐心等待...");
    // Never withdrawn: it closes whatever waiting indicator is up when it runs.
    performAfterDelay(self<FLViewController>(), &FLViewController::closeLoding,
                      kWaitingCloseSeconds);
    HUD->show(true);
}

void FLViewController::closeLoding() {
    // HUD is empty after a close, so a second close, or a timer that runs after one, does nothing.
    if (!HUD) return;
    HUD->removeFromSuperview();
    HUD.reset();
}

void FLViewController::selectMoviePicker() {
    // Kept in a member so that clickedButtonAtIndex can tell this sheet from another.
    // shared_from_this needs the screen to be held by a shared pointer already.
    myActionSheet1 =
        std::make_shared<UIActionSheet>("", shared_from_this(), "取消", "",
                                        std::vector<std::string>{"打开摄像机", "从本地视频获取"});
    myActionSheet1->showInView(view());
}

void FLViewController::clickedButtonAtIndex(const std::shared_ptr<UIActionSheet>& actionSheet,
                                            int index) {
    if (actionSheet != myActionSheet1) return;
    // The indexes follow the order of the two titles given to the sheet, camera first; another
    // index does nothing.
    if (index == 0) takeMovie();
    if (index == 1) LocalMovie();
}

void FLViewController::takeMovie() {
    if (!UIImagePickerController::isSourceTypeAvailable(
            UIImagePickerControllerSourceType::Camera)) {
        showMessage("模拟机不能测试相机", 150);
        return;
    }
    presentMoviePicker(UIImagePickerControllerSourceType::Camera);
}

void FLViewController::LocalMovie() {
    presentMoviePicker(UIImagePickerControllerSourceType::PhotoLibrary);
}

void FLViewController::presentMoviePicker(UIImagePickerControllerSourceType source) {
    auto picker = std::make_shared<UIImagePickerController>();
    picker->setDelegate(shared_from_this());
    picker->setAllowsEditing(false);
    picker->setSourceType(source);
    // With fewer than two types offered, the picker keeps its own default types.
    auto offered = UIImagePickerController::availableMediaTypesForSourceType(source);
    // The second type a source offers is the movie type.
    if (offered.size() >= 2) picker->setMediaTypes({offered[1]});
    presentViewController(picker, true);
}

void FLViewController::didFinishPickingMediaWithInfo(
    const std::shared_ptr<UIImagePickerController>& picker, const json& info) {
    if (info.value("UIImagePickerControllerMediaType", "") == "public.movie") {
        // The cast gives nullptr for a screen that does not also derive from PickerCallback, and
        // the movie is then dropped.
        if (auto* callback = dynamic_cast<PickerCallback*>(this))
            callback->pickerCallback1(info.value("UIImagePickerControllerMediaURL", ""));
    }
    // Reached for movies and other media alike, and only after the callback has returned.
    picker->dismissViewControllerAnimated(true);
}
