#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UIWebViewDelegate.h"
#include "question/QuestionPage.h"

class FLViewController;

// The true/false page (kinds 3 and 11): the question and the analysis as HTML, a true and a
// false button that judge and report at once, the answer line with its mark, Prev and Next.
class ContentWhetherView : public QuestionPage,
                           public UIWebViewDelegate::DidFinishLoad,
                           public UIWebViewDelegate::DidFailLoad {
  public:
    using QuestionPage::QuestionPage;

    const Outlets& outlets() override;

    void update(const std::shared_ptr<FLViewController>& parent,
                const std::shared_ptr<Topic>& topic, int index, int count, bool test);
    // With a preset answer: "A" (true) or "B" (false) selects; anything else selects nothing.
    void update(const std::shared_ptr<FLViewController>& parent,
                const std::shared_ptr<Topic>& topic, int index, int count, bool test,
                const std::string& presetAnswer);

    void webViewDidFinishLoad(const std::shared_ptr<UIWebView>& webView) override;
    void didFailLoadWithError(const std::shared_ptr<UIWebView>& webView,
                              const NSError& error) override;

    // Actions.
    void actReplyPost(const id& sender);
    void actShowResolve(const id& sender);

    const std::optional<std::string>& answer() const { return answer_; }

    // Outlets.
    std::shared_ptr<UIButton> btnReplyCorrect;
    std::shared_ptr<UIButton> btnReplyWrong;

  protected:
    const Traits& traits() const override;

  private:
    void reflresh();
    void selectPreset();

    std::optional<std::string> answer_;
};
