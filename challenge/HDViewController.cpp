/*
 * Shows one activity's web page below the top bar, with a notice laid over the head of the page.
 * viewDidLoad makes the web view, loads the address built from the record and the session's user,
 * adds the band and then listens to the scrolling, which hides and shows the band. The address is
 * built only there, so a record set later would not change the page.
 */
#include "challenge/HDViewController.h"

#include "app/AppDelegate.h"
#include "platform/foundation/Text.h"
#include "platform/uikit/Outlets.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWebView.h"
#include "util/DictionaryUtility.h"

namespace {

constexpr double kTallExtra = 88;
constexpr double kBandHeight = 20;
constexpr const char* kNotice = "此活动与苹果无关,苹果也不以任何方式参与.";

// Every value is escaped, so that a password with "&" or "#" cannot change the address.
std::string value(const std::string& text) {
    return Text::percentEscape(text);
}

}  // namespace

HDViewController::HDViewController() : FLViewController("HDViewController") {}

const Outlets& HDViewController::outlets() {
    using T = HDViewController;
    // Built once and shared by all instances; it holds pointers to members, not to one screen's
    // views.
    static const Outlets table = {
        outlet("TopView", &T::TopView),
        outlet("backbtn", &T::backbtn),
        action("backbtnpressed:", &T::backbtnpressed),
    };
    return table;
}

std::string HDViewController::pageAddress(const json& record, const std::string& userId,
                                          const std::string& password) {
    // The user id goes in twice, as token and as u. The record's link must have no query of its
    // own, because the question mark is added here.
    return textForKey(record, "LINKURL") + "?token=" + value(userId) + "&u=" + value(userId) +
           "&p=" + value(password) + "&aid=" + std::to_string(intForKey(record, "ID"));
}

CGRect HDViewController::webFrame() {
    // Without a top bar the page starts at 0. A view 480 high under a bar of 44 leaves 436, and a
    // tall screen adds 88 to make 524.
    double top = TopView ? TopView->frame().size.height : 0;
    CGSize size = view()->bounds().size;
    double height = size.height - top;
    if (isTallScreen()) height += kTallExtra;
    return CGRectMake(0, top, size.width, height);
}

void HDViewController::viewDidLoad() {
    FLViewController::viewDidLoad();
    auto session = AppDelegate::shared();
    WebView = std::make_shared<UIWebView>(webFrame());
    WebView->scrollView()->setBounces(false);
    // Set before the load starts, so the delegate is there for its first event.
    WebView->setDelegate(shared_from_this());
    WebView->loadRequest(pageAddress(HDdict_, session->qw_userid(), session->qw_usermm()));
    view()->addSubview(WebView);
    addNoticeBand();
    WebView->scrollView()->setDelegate(shared_from_this());
}

void HDViewController::addNoticeBand() {
    CGRect band = CGRectMake(0, 0, view()->bounds().size.width, kBandHeight);
    backView = std::make_shared<UIView>(band);
    backView->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
    // The band is added to the web view and not to its scrolling content, so it stays in place
    // while the page moves and has to be hidden by hand.
    WebView->addSubview(backView);
    tintlabel = std::make_shared<UILabel>(band);
    tintlabel->setText(kNotice);
    tintlabel->setTextAlignment(NSTextAlignment::Center);
    tintlabel->setFont(UIFont::systemFontOfSize(14));
    tintlabel->setTextColor(UIColor::whiteColor());
    tintlabel->setBackgroundColor(UIColor::clearColor());
    backView->addSubview(tintlabel);
}

void HDViewController::scrollViewDidScroll(const std::shared_ptr<UIScrollView>& scrollView) {
    if (!backView || !tintlabel) return;
    // At exactly 50 the band still shows; scrolling back up brings it back.
    bool past = scrollView->contentOffset().y > kBandOffset;
    tintlabel->setHidden(past);
    backView->setHidden(past);
}

void HDViewController::backbtnpressed(const id&) {
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}
