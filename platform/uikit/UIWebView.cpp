/*
 * Loads a page in steps on the main run loop: started tells the delegate, fetch gets the text of
 * an address, finished lays it out and asks for its pictures, and finishLoad reports the end once
 * none are pending. The callbacks hold the view weakly and carry the generation their load was
 * given; stopLoading raises that number, so a step of an older load finds a mismatch and returns
 * without touching the newer one. Layout is done by measure alone, run again for each picture that
 * decodes and for a new width.
 */
#include "platform/uikit/UIWebView.h"

#include <algorithm>
#include <cctype>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/imaging/ImageCodec.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpTask.h"
#include "platform/uikit/BoundedHtml.h"
#include "platform/uikit/HtmlImages.h"
#include "platform/uikit/HtmlLayout.h"
#include "platform/uikit/NSObject.h"
#include "platform/uikit/UIImage.h"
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
    for (const auto& task : pictureTasks_) task->cancel();
}

void UIWebView::setFrame(const CGRect& frame) {
    UIView::setFrame(frame);
    if (!scrollView_) return;
    scrollView_->setFrame({{0, 0}, frame.size});
    // The page flows again at a new width once its text is there, pictures still coming or not.
    if (!html_.empty() && !task_ && frame.size.width != measuredWidth_) measure();
}

unsigned UIWebView::beginLoad() {
    stopLoading();
    loading_ = true;
    return generation_;
}

void UIWebView::stopLoading() {
    // Makes callbacks already queued stale even where cancelling comes too late. html_ and the
    // laid-out height stay, so the previous page goes on showing.
    ++generation_;
    loading_ = false;
    if (task_) task_->cancel();
    task_.reset();
    for (const auto& task : pictureTasks_) task->cancel();
    pictureTasks_.clear();
    picturesPending_ = 0;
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
    // Tested here rather than in loadRequest, so the delegate hears of the start before the
    // failure.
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
                        // Without an answer the error carries the transport's own text; an answer
                        // with status 404 that lands here becomes badServerResponse with "status
                        // 404".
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
    // setFrame takes a null task_ as the sign that the page's text is there.
    task_.reset();
    // Kept bounded: the painter lays out what is kept, a frame at a time.
    setShown(html_, BoundedHtml::bound(html));
    // A fresh set, so a picture of the previous page cannot stand in for the same source in this
    // one.
    images_ = std::make_shared<HtmlImages>();
    fetchPictures(generation, measure());
    // With pictures pending, the last pictureArrived finishes the load instead.
    if (picturesPending_ == 0) finishLoad();
}

void UIWebView::finishLoad() {
    // The state is settled before the delegate is told: it may start another load from the
    // callback, whose loading_ and tasks would otherwise be overwritten here.
    loading_ = false;
    pictureTasks_.clear();
    if (auto* d = delegateAs<UIWebViewDelegate::DidFinishLoad>())
        d->webViewDidFinishLoad(self<UIWebView>());
}

void UIWebView::fetchPictures(unsigned generation, const std::vector<std::string>& sources) {
    // Relative sources are taken against the page's address; with none, only full addresses.
    HttpClient page(url_);
    std::size_t asked = 0;
    for (const auto& source : sources) {
        if (asked == HtmlImages::kMaxPictures) return;
        auto url = page.resolve(source);
        // Skipped sources count neither towards the cap nor as pending, so they cannot hold up the
        // finish.
        if (!url || !fetchable(*url)) continue;
        ++asked;
        fetchPicture(generation, source, *url);
    }
}

// The source, as the page writes it, is the key the picture is kept under for the layout; the
// resolved url serves only the request.
void UIWebView::fetchPicture(unsigned generation, const std::string& source,
                             const std::string& url) {
    ++picturesPending_;
    std::weak_ptr<UIWebView> weak = self<UIWebView>();
    auto arrive = [weak, generation, source](std::shared_ptr<Bitmap> bitmap) {
        if (auto view = weak.lock()) view->pictureArrived(generation, source, std::move(bitmap));
    };
    HttpClient client("", {.timeout = HtmlImages::kTimeout, .maxBodyBytes = HtmlImages::kMaxBytes});
    pictureTasks_.push_back(client.get(
        url,
        [arrive](const HttpResponse& response) {
            auto& loop = RunLoop::main();
            auto activity = loop.beginActivity();
            // The body is copied because the response is only a reference and the decoding runs
            // later. The activity spans the decoding and ends on the main loop, just before the
            // bitmap is handed over.
            dispatchAsyncBackground([arrive, body = response.body, activity] {
                auto decoded = ImageCodec::decode(body);
                // A body that does not decode counts as a failed fetch: both arrive as null.
                auto bitmap = decoded ? std::make_shared<Bitmap>(std::move(*decoded)) : nullptr;
                RunLoop::main().post(activity, [arrive, bitmap, activity] {
                    RunLoop::main().endActivity(activity);
                    arrive(bitmap);
                });
            });
        },
        [arrive](const HttpResponse&) { arrive(nullptr); }));
}

void UIWebView::pictureArrived(unsigned generation, const std::string& source,
                               std::shared_ptr<Bitmap> bitmap) {
    // The second test keeps the unsigned count from wrapping below zero.
    if (generation != generation_ || picturesPending_ == 0) return;
    if (bitmap) {
        // At scale 1.0 a 300 by 200 pixel bitmap measures 300 by 200 points. The size is read
        // before the bitmap is moved from.
        auto image = std::make_shared<UIImage>(
            CGSize{double(bitmap->width), double(bitmap->height)}, 1.0, "");
        image->setBitmap(std::move(*bitmap));
        // The set is replaced, not changed, so a holder of the earlier one from images() keeps it
        // as it was.
        images_ = images_->adding(source, std::move(image));
        measure();
        setNeedsDisplay();
    }
    // Reached for a null bitmap too, so one broken picture does not keep the load open.
    if (--picturesPending_ == 0) finishLoad();
}

// Leaves html_, text_ and the height alone: after a failure the page shown before stays.
void UIWebView::failed(unsigned generation, const NSError& error) {
    if (generation != generation_) return;
    loading_ = false;
    task_.reset();
    if (auto* d = delegateAs<UIWebViewDelegate::DidFailLoad>())
        d->didFailLoadWithError(self<UIWebView>(), error);
}

std::vector<std::string> UIWebView::measure() {
    double width = bounds().size.width;
    HtmlMeasure page = HtmlLayout::measure(html_, width, images_.get());
    // Kept for setFrame, which lays the page out again only when the width differs from this one.
    measuredWidth_ = width;
    contentHeight_ = page.height;
    text_ = page.text;
    scrollView_->setContentSize({width, contentHeight_});
    return std::move(page.images);
}
