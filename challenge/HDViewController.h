#pragma once

#include <memory>
#include <string>

#include "app/FLViewController.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Property.h"
#include "platform/uikit/UIScrollViewDelegate.h"

class UIButton;
class UILabel;
class UIView;
class UIWebView;

// The activity page: the activity's web page for the signed-in pupil, under a top bar, with a
// notice band at its top while the page is scrolled near its head.
class HDViewController : public FLViewController, public UIScrollViewDelegate::DidScroll {
  public:
    // Past this vertical offset the notice band hides.
    static constexpr double kBandOffset = 50;

    HDViewController();

    // The activity record to show; set before the push.
    QW_PROPERTY(json, HDdict, setHDdict)

    const Outlets& outlets() override;
    void viewDidLoad() override;
    void scrollViewDidScroll(const std::shared_ptr<UIScrollView>& scrollView) override;
    void backbtnpressed(const id& sender);

    // The page's address for the record and the pupil; it holds the password, so it is never
    // logged or shown.
    static std::string pageAddress(const json& record, const std::string& userId,
                                   const std::string& password);

    std::shared_ptr<UIView> TopView;
    std::shared_ptr<UIButton> backbtn;
    std::shared_ptr<UIWebView> WebView;
    std::shared_ptr<UIView> backView;
    std::shared_ptr<UILabel> tintlabel;

  private:
    CGRect webFrame();
    void addNoticeBand();
};
