#pragma once

#include <memory>
#include <string>

#include "platform/uikit/Geometry.h"
#include "platform/uikit/UIActionSheetDelegate.h"
#include "platform/uikit/UIImagePickerController.h"
#include "platform/uikit/UIViewController.h"

class ProgressPanel;
class UIActionSheet;
class UIActivityIndicatorView;
class UILabel;
class UIView;

// The base of every screen: the loading overlay, two-second text messages on the navigation
// controller's view, and the waiting indicator that closes itself after 60 seconds at the latest.
class FLViewController : public UIViewController,
                         public UIActionSheetDelegate::ClickedButton,
                         public UIImagePickerControllerDelegate::DidFinishPicking {
  public:
    using UIViewController::UIViewController;

    void showLoadingView();
    void showLoadingView(const CGRect& frame, bool withIndicator, const std::string& tips);
    // The opaque variant.
    void showLoadingView(bool withIndicator);
    void bringLoadingViewToFront();
    void closeLoadingView();

    // A text-only panel on the navigation controller's view, its centre viewHeight points below
    // that view's centre, gone after two seconds. Nothing off a navigation stack.
    void showMessage(const std::string& text, double viewHeight);
    void showLoding();
    void closeLoding();

    // Movie picking from the camera or the library; no screen opens it.
    void selectMoviePicker();
    void takeMovie();
    void LocalMovie();
    void clickedButtonAtIndex(const std::shared_ptr<UIActionSheet>& actionSheet,
                              int index) override;
    void didFinishPickingMediaWithInfo(const std::shared_ptr<UIImagePickerController>& picker,
                                       const json& info) override;

    // Whether the main screen is a tall phone's (1136 pixels high or more), where screens move
    // their parts down and pages are wider.
    static bool isTallScreen();

    // A screen that takes picked movies implements this.
    struct PickerCallback {
        virtual ~PickerCallback() = default;
        virtual void pickerCallback1(const std::string& mediaURL) = 0;
    };

  protected:
    // Moves the view's centre down by the points; nothing without a view.
    static void moveDown(const std::shared_ptr<UIView>& view, double points);

    std::shared_ptr<UIActionSheet> myActionSheet1;
    std::shared_ptr<ProgressPanel> HUD;
    std::shared_ptr<UIView> loadingView;
    std::shared_ptr<UIActivityIndicatorView> indicatorView;
    std::shared_ptr<UILabel> loadingTips;

  private:
    // The overlay layer: made on first use, else unhidden.
    void makeLoadingLayer(const CGRect& frame, const CGRect& boxFrame, bool opaque);
    void showSpinner(bool wanted, CGPoint center, bool toFront);
    void showTips(const std::string& tips, CGPoint center);
    void fadeLoadingView(double alpha, const std::string& animation);
    void presentMoviePicker(UIImagePickerControllerSourceType source);
};
