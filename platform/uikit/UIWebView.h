#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/NSError.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIView.h"

class HtmlImages;
class HttpTask;
struct Bitmap;
class NSObject;

namespace UIDataDetectorTypes {
constexpr unsigned None = 0;
constexpr unsigned PhoneNumber = 1u << 0;
constexpr unsigned Link = 1u << 1;
constexpr unsigned Address = 1u << 2;
constexpr unsigned CalendarEvent = 1u << 3;
constexpr unsigned All = 0xFFFFFFFFu;
}  // namespace UIDataDetectorTypes

// Shows an HTML page: a text given directly or an http/https address fetched with the
// platform's HTTP client (any other scheme fails). Loads report to the delegate on the run
// loop (see UIWebViewDelegate.h). Once a page has arrived it is laid out at the view's width
// and its height becomes contentHeight() and the height of the scroll view's content size. Its
// pictures (<img> with an http or https source, relative ones against the page's address) are
// fetched within the image loader's caps and decoded off the main thread; the page is laid out
// again as each arrives, and the load finishes, as a browser's does, once every picture has
// arrived or failed. No script runs and nothing else inside the page is fetched.
class UIWebView : public UIView {
  public:
    UIWebView();
    explicit UIWebView(const CGRect& frame);
    ~UIWebView() override;

    std::shared_ptr<NSObject> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<NSObject>& delegate) { delegate_ = delegate; }

    void loadHTMLString(const std::string& html, const std::string& baseURL);
    void loadRequest(const std::string& url);
    // Drops the load under way; it reports nothing more.
    void stopLoading();
    bool isLoading() const { return loading_; }
    // The address of the last loadRequest, or the base address of the last HTML text.
    const std::string& requestURL() const { return url_; }
    // The HTML of the page shown (empty until a load finished).
    const std::string& html() const { return html_; }

    // The pictures of the page shown that have arrived.
    const std::shared_ptr<const HtmlImages>& images() const { return images_; }

    // The laid-out height of the page shown; 0 before the first finished load.
    double contentHeight() const { return contentHeight_; }
    const std::shared_ptr<UIScrollView>& scrollView() const { return scrollView_; }

    bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool scales) { scalesPageToFit_ = scales; }
    unsigned dataDetectorTypes() const { return dataDetectors_; }
    void setDataDetectorTypes(unsigned types) { dataDetectors_ = types; }
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }

    void setFrame(const CGRect& frame) override;
    // The page's text as a reader sees it.
    std::string shownText() const override { return text_; }

  private:
    unsigned beginLoad();
    void started(unsigned generation, const std::string& url);
    void fetch(unsigned generation, const std::string& url);
    void finished(unsigned generation, const std::string& html);
    void failed(unsigned generation, const NSError& error);
    void fetchPictures(unsigned generation, const std::vector<std::string>& sources);
    void fetchPicture(unsigned generation, const std::string& source, const std::string& url);
    void pictureArrived(unsigned generation, const std::string& source,
                        std::shared_ptr<Bitmap> bitmap);
    void finishLoad();
    // Lays the page out at the view's width; the sources of its pictures.
    std::vector<std::string> measure();
    template <class D>
    D* delegateAs() const {
        return dynamic_cast<D*>(delegate_.lock().get());
    }

    std::weak_ptr<NSObject> delegate_;
    std::shared_ptr<UIScrollView> scrollView_;
    std::shared_ptr<HttpTask> task_;
    std::vector<std::shared_ptr<HttpTask>> pictureTasks_;
    std::size_t picturesPending_ = 0;
    std::shared_ptr<const HtmlImages> images_;
    unsigned generation_ = 0;
    bool loading_ = false;
    std::string url_;
    std::string html_;
    std::string text_;
    double contentHeight_ = 0;
    double measuredWidth_ = -1;
    bool scalesPageToFit_ = false;
    unsigned dataDetectors_ = UIDataDetectorTypes::PhoneNumber;
    bool opaque_ = true;
};
