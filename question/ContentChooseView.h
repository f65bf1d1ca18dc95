#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/UIWebViewDelegate.h"
#include "question/QuestionPage.h"

class FLViewController;

// The single-choice page (kinds 1 and 12): the question and the analysis as HTML, one button
// per option, the pupil's answer line with its mark, and the paper's Prev and Next buttons.
class ContentChooseView : public QuestionPage,
                          public UIWebViewDelegate::DidFinishLoad,
                          public UIWebViewDelegate::DidFailLoad {
  public:
    using QuestionPage::QuestionPage;

    QW_PROPERTY(bool, isCorWHidden, setIsCorWHidden)

    const Outlets& outlets() override;

    void update(const std::shared_ptr<FLViewController>& parent,
                const std::shared_ptr<Topic>& topic, int index, int count, bool test);
    // With a preset answer; the background stays as laid out.
    void update(const std::shared_ptr<FLViewController>& parent,
                const std::shared_ptr<Topic>& topic, int index, int count, bool test,
                const std::string& presetAnswer);

    void webViewDidFinishLoad(const std::shared_ptr<UIWebView>& webView) override;
    void didFailLoadWithError(const std::shared_ptr<UIWebView>& webView,
                              const NSError& error) override;

    // Actions.
    void actShowResolve(const id& sender);
    void actReply(const id& sender);

    const std::optional<std::string>& answer() const { return answer_; }
    const std::vector<std::shared_ptr<UIButton>>& optionButtons() const { return optionButtons_; }

    // Outlets.
    std::shared_ptr<UIView> viewReplyBtn;

  protected:
    const Traits& traits() const override;

  private:
    // The layout pass, once both loads have finished.
    void refresh();
    void makeOptionButtons();
    std::shared_ptr<UIButton> makeOptionButton(int i);

    std::optional<std::string> answer_;
    std::vector<std::shared_ptr<UIButton>> optionButtons_;
};
