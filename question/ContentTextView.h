#pragma once

#include <memory>

#include "platform/uikit/UIWebViewDelegate.h"
#include "question/QuestionPage.h"

class FLViewController;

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

  protected:
    const Traits& traits() const override;

  private:
    void reflresh();
};
