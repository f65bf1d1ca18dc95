#include "platform/uikit/UIWebView.h"

#include <algorithm>
#include <cctype>

#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpTask.h"
#include "platform/uikit/HtmlLayout.h"
#include "platform/uikit/NSObject.h"
#include "platform/uikit/UIWebViewDelegate.h"

namespace {

bool fetchable(const std::string& url) {
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

NSError urlError(long code, std::string description) {
    return {NSURLError::domain, code, std::move(description)};
}

}  // namespace

UIWebView::UIWebView() : scrollView_(std::make_shared<UIScrollView>()) {
    addSubview(scrollView_);
}

UIWebView::UIWebView(const CGRect& frame) : UIWebView() {
    setFrame(frame);
}

UIWebView::~UIWebView() {
    if (task_) task_->cancel();
}

void UIWebView::setFrame(const CGRect& frame) {
    UIView::setFrame(frame);
    if (!scrollView_) return;
    scrollView_->setFrame({{0, 0}, frame.size});
    // The page flows again at a new width.
    if (!html_.empty() && !loading_ && frame.size.width != measuredWidth_) measure();
}

unsigned UIWebView::beginLoad() {
    stopLoading();
    loading_ = true;
    return generation_;
}

void UIWebView::stopLoading() {
    ++generation_;
    loading_ = false;
    if (task_) task_->cancel();
    task_.reset();
}

void UIWebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
    unsigned generation = beginLoad();
    url_ = baseURL;
    std::weak_ptr<UIWebView> weak = self<UIWebView>();
    RunLoop::main().post([weak, generation, html] {
        auto view = weak.lock();
        if (!view) return;
        view->started(generation, "");
        // The page arrives on a later turn, as a browser's would.
        RunLoop::main().post([weak, generation, html] {
            if (auto v = weak.lock()) v->finished(generation, html);
        });
    });
}

void UIWebView::loadRequest(const std::string& url) {
    unsigned generation = beginLoad();
    url_ = url;
    std::weak_ptr<UIWebView> weak = self<UIWebView>();
    RunLoop::main().post([weak, generation, url] {
        if (auto view = weak.lock()) view->started(generation, url);
    });
}

void UIWebView::started(unsigned generation, const std::string& url) {
    if (generation != generation_) return;
    auto keep = self<UIWebView>();
    if (auto* d = delegateAs<UIWebViewDelegate::DidStartLoad>()) d->webViewDidStartLoad(keep);
    if (!url.empty()) fetch(generation, url);
}

void UIWebView::fetch(unsigned generation, const std::string& url) {
    if (generation != generation_) return;  // the delegate started another load
    if (!fetchable(url)) {
        failed(generation, urlError(NSURLError::unsupportedURL, "unsupported URL"));
        return;
    }
    std::weak_ptr<UIWebView> weak = self<UIWebView>();
    task_ = HttpClient("", HttpClient::textOptions())
                .get(
                    url,
                    [weak, generation](const HttpResponse& response) {
                        if (auto view = weak.lock()) view->finished(generation, response.body);
                    },
                    [weak, generation](const HttpResponse& response) {
                        auto view = weak.lock();
                        if (!view) return;
                        if (response.transportFailed())
                            view->failed(generation,
                                         urlError(NSURLError::cannotConnectToHost, response.error));
                        else
                            view->failed(generation,
                                         urlError(NSURLError::badServerResponse,
                                                  "status " + std::to_string(response.status)));
                    });
}

void UIWebView::finished(unsigned generation, const std::string& html) {
    if (generation != generation_) return;
    loading_ = false;
    task_.reset();
    setShown(html_, html);
    measure();
    if (auto* d = delegateAs<UIWebViewDelegate::DidFinishLoad>())
        d->webViewDidFinishLoad(self<UIWebView>());
}

void UIWebView::failed(unsigned generation, const NSError& error) {
    if (generation != generation_) return;
    loading_ = false;
    task_.reset();
    if (auto* d = delegateAs<UIWebViewDelegate::DidFailLoad>())
        d->didFailLoadWithError(self<UIWebView>(), error);
}

void UIWebView::measure() {
    double width = bounds().size.width;
    HtmlMeasure page = HtmlLayout::measure(html_, width);
    measuredWidth_ = width;
    contentHeight_ = page.height;
    text_ = page.text;
    scrollView_->setContentSize({width, contentHeight_});
}
