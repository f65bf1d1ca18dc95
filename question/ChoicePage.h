#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UIWebViewDelegate.h"
#include "question/QuestionPage.h"

class FLViewController;

// The choice pages (single choice, multiple choice, true/false): the question and the analysis
// load together under the loading overlay, the layout pass runs once both have finished, and a
// failed load says so. An update may carry the answer the page starts with.
class ChoicePage : public QuestionPage,
                   public UIWebViewDelegate::DidFinishLoad,
                   public UIWebViewDelegate::DidFailLoad {
  public:
    using QuestionPage::QuestionPage;

    // On a page that clears its background, the background becomes clear.
    void update(const std::shared_ptr<FLViewController>& parent,
                const std::shared_ptr<Topic>& topic, int index, int count, bool test);
    // With a preset answer; the background stays as laid out.
    void update(const std::shared_ptr<FLViewController>& parent,
                const std::shared_ptr<Topic>& topic, int index, int count, bool test,
                const std::string& presetAnswer);

    void webViewDidFinishLoad(const std::shared_ptr<UIWebView>& webView) override;
    void didFailLoadWithError(const std::shared_ptr<UIWebView>& webView,
                              const NSError& error) override;

  protected:
    // Whether an update without a preset answer clears the background.
    virtual bool clearsBackground() const { return true; }
    // Before the loads start.
    virtual void willLoad() {}
    // The layout pass.
    virtual void reflresh() = 0;

    std::optional<std::string> presetAnswer_;

  private:
    void begin(const std::shared_ptr<FLViewController>& parent, const std::shared_ptr<Topic>& topic,
               int index, int count, bool test);
};
