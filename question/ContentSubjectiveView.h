#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UIWebViewDelegate.h"
#include "question/QuestionPage.h"

class FLViewController;
class UITextField;

// The subjective page (kind 7): the pupil writes an answer, opens the reference answer and
// judges the own answer right or wrong; that judgement is what is reported.
class ContentSubjectiveView : public QuestionPage,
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

    // Actions.
    void actSubmitAnswer(const id& sender);
    void actReplyPost(const id& sender);

    // Outlets.
    std::shared_ptr<UITextField> textMyAnswer;
    std::shared_ptr<UILabel> labReplyTips;
    std::shared_ptr<UIButton> btnReplyCorrect;
    std::shared_ptr<UIButton> btnReplyWrong;

  protected:
    const Traits& traits() const override;
    void showAnswer(const std::string& answer, bool correct) override;

  private:
    void reflresh();
    void showJudgement(bool correct);
};
