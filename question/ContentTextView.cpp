/*
 * Shows reading material in one web view and lets the pupil move on without answering. In update
 * the views are widened on tall screens, the containers hidden and the text loaded; the finished
 * load sets the text height and runs reflresh, which sizes the container around it. With a single
 * load there is no countdown of web views here.
 */
#include "question/ContentTextView.h"

#include <vector>

#include "app/FLViewController.h"
#include "platform/uikit/Outlets.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWebView.h"
#include "question/Topic.h"
#include "util/FLViewFrameUtil.h"

namespace {

// The question text starts below the heading area of its container.
constexpr int kTextTop = 47;

// The two widths differ by 88, the amount widen adds, so the frames and the content size agree on
// tall screens.
double contentWidth() {
    return FLViewController::isTallScreen() ? 568 : 480;
}

// Grows the view from its current width: 480 becomes 568, and a second call on the same view would
// make it 656. Views that are not connected are skipped.
void widen(const std::shared_ptr<UIView>& view) {
    if (!view) return;
    CGRect frame = view->frame();
    frame.size.width += 88;
    view->setFrame(frame);
}

}  // namespace

const Outlets& ContentTextView::outlets() {
    return questionOutlets();
}

// In test mode the last Next finishes the paper through the test screen.
const QuestionPage::Traits& ContentTextView::traits() const {
    static const Traits traits{"完成学习"};
    return traits;
}

void ContentTextView::update(const std::shared_ptr<FLViewController>& parent,
                             const std::shared_ptr<Topic>& topic, int index, int count, bool test) {
    // Widened before the text is loaded, because the width decides how the lines wrap and so the
    // height measured after the load.
    if (FLViewController::isTallScreen())
        for (const std::shared_ptr<UIView>& view : std::vector<std::shared_ptr<UIView>>{
                 scrollView, viewTopicContent, webTopicContent, viewReplyContent})
            widen(view);
    start(parent, topic, index, count, test);
    setShown(viewTopicContent, false);
    setShown(viewReplyContent, false);
    if (parent) {
        parent->showLoding();
        parent->showLoding();
    }
    if (!webTopicContent) return;
    // The delegate is set before loading, since the finish callback is what brings the hidden page
    // into view.
    webTopicContent->setDelegate(self<ContentTextView>());
    webTopicContent->scrollView()->setScrollEnabled(true);
    webTopicContent->scrollView()->setBounces(false);
    webTopicContent->setOpaque(false);
    webTopicContent->loadHTMLString(mTopic->QCONTENT(), "");
}

void ContentTextView::webViewDidFinishLoad(const std::shared_ptr<UIWebView>& webView) {
    if (auto p = parent()) p->closeLoding();
    FLViewFrameUtil::setHeight(contentHeight(webView), *webView);
    reflresh();
}

void ContentTextView::didFailLoadWithError(const std::shared_ptr<UIWebView>&, const NSError&) {
    // The page stays hidden; the pupil leaves by the screen's back action.
    if (auto p = parent()) p->closeLoding();
}

void ContentTextView::reflresh() {
    setShown(viewTopicContent, true);
    setShown(viewReplyContent, true);
    const double width = contentWidth();
    if (viewTopicContent && webTopicContent) {
        viewTopicContent->setFrame(CGRectMake(0, 0, width, webTopicContent->frame().size.height));
        // The result of setTop is used as the lower edge of the text. Text 300 high ends at 347,
        // so the container becomes 352 high, with 5 points to spare.
        const int textBottom = FLViewFrameUtil::setTop(kTextTop, *webTopicContent);
        FLViewFrameUtil::setHeight(textBottom + 5, *viewTopicContent);
    }
    // Read after the container has its final height; otherwise the end of the text could not be
    // scrolled to.
    setContentSize(width, viewTopicContent ? viewTopicContent->frame().maxY() : 0);
    placeNavigation(true);
}
