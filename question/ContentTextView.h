#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/Geometry.h"
#include "platform/uikit/UIWebViewDelegate.h"
#include "question/QuestionPage.h"

class UIButton;
class UIScrollView;
class UIWebView;

// The text-only page (kinds 6, 8 and 9): reading material in one web view across the page,
// with no answer; the pupil may go on at once, also in test mode.
class ContentTextView : public QuestionPage,
                        public UIWebViewDelegate::DidFinishLoad,
                        public UIWebViewDelegate::DidFailLoad {
  public:
    using QuestionPage::QuestionPage;

    const Outlets& outlets() override;

    void update(const std::shared_ptr<FLViewController>& parent,
                const std::shared_ptr<Topic>& topic, int index, int count, bool test);

    void webViewDidFinishLoad(const std::shared_ptr<UIWebView>& webView) override;
    void didFailLoadWithError(const std::shared_ptr<UIWebView>& webView,
                              const NSError& error) override;

    void actPrev(const id& sender);
    void actNext(const id& sender);

    bool isTest() const { return isTest_; }
    const CGSize& contentSize() const { return contentSize_; }

    // Outlets.
    std::shared_ptr<UIScrollView> scrollView;
    std::shared_ptr<UIView> viewTopicContent;
    std::shared_ptr<UIWebView> webTopicContent;
    std::shared_ptr<UIView> viewReplyContent;
    std::shared_ptr<UIButton> btnPrev;
    std::shared_ptr<UIButton> btnNext;

  private:
    void reflresh();

    bool isTest_ = false;
    std::vector<std::string> arrayABC;
    CGSize contentSize_;
};
