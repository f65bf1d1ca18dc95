#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UIWebViewDelegate.h"
#include "question/QuestionPage.h"

class FLViewController;
class UITextField;

// The fill-in page (kinds 4 and 10): the pupil types the answer into one field and submits it.
// With an earlier answer or a state number handed over, the page submits once by itself right
// after its layout pass.
class ContentFillView : public QuestionPage, public UIWebViewDelegate::DidFinishLoad {
  public:
    using QuestionPage::QuestionPage;

    const Outlets& outlets() override;

    // `stateNumber` null: none handed over.
    void update(const std::shared_ptr<FLViewController>& parent,
                const std::shared_ptr<Topic>& topic, int index, int count, bool test,
                const json& stateNumber);
    void update(const std::shared_ptr<FLViewController>& parent,
                const std::shared_ptr<Topic>& topic, int index, int count, bool test,
                const json& stateNumber, const std::string& presetAnswer);

    void webViewDidFinishLoad(const std::shared_ptr<UIWebView>& webView) override;

    // Actions.
    void actReplyPost(const id& sender);
    void actShowResolve(const id& sender);

    bool state() const { return state_; }
    const std::optional<std::string>& answer() const { return answer_; }

    // Outlets.
    std::shared_ptr<UITextField> field;
    std::shared_ptr<UIButton> btnReplyPost;

  protected:
    const Traits& traits() const override;
    void showAnswer(const std::string& answer, bool correct) override;

  private:
    void start(const std::shared_ptr<FLViewController>& parent, const std::shared_ptr<Topic>& topic,
               int index, int count, bool test, const json& stateNumber, bool noBounce);
    void reflresh();
    void showLine(const std::string& text);
    // The standard answer line above the analysis.
    std::string standardLine() const;
    // The comparison a question without a standard answer is judged by.
    void compare(const std::string& text);

    bool hasStateNumber_ = false;
    bool state_ = false;
    std::optional<std::string> answer_;
};
