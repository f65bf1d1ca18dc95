#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/uikit/Geometry.h"
#include "platform/uikit/UIWebViewDelegate.h"
#include "question/QuestionPage.h"

class UIButton;
class UIImageView;
class UILabel;
class UIScrollView;
class UIWebView;

// The multiple-choice page (kind 2): the pupil ticks any number of options and confirms with
// the submit button, which alone judges and reports the ticked letters ("A,C").
class ContentChooseMView : public QuestionPage,
                           public UIWebViewDelegate::DidFinishLoad,
                           public UIWebViewDelegate::DidFailLoad {
  public:
    using QuestionPage::QuestionPage;

    const Outlets& outlets() override;

    void update(const std::shared_ptr<FLViewController>& parent,
                const std::shared_ptr<Topic>& topic, int index, int count, bool test);
    // With a preset answer; the background stays as laid out.
    void update(const std::shared_ptr<FLViewController>& parent,
                const std::shared_ptr<Topic>& topic, int index, int count, bool test,
                const std::string& presetAnswer);
    // A preset answer handed over as a list is first joined with ",".
    void update(const std::shared_ptr<FLViewController>& parent,
                const std::shared_ptr<Topic>& topic, int index, int count, bool test,
                const json& presetAnswer);

    void setTopicVioce() override;
    void layoutSubviews() override;
    void webViewDidFinishLoad(const std::shared_ptr<UIWebView>& webView) override;
    void didFailLoadWithError(const std::shared_ptr<UIWebView>& webView,
                              const NSError& error) override;

    // Actions.
    void actReply(const id& sender);
    void actReplyPost(const id& sender);
    void actShowResolve(const id& sender);
    void actPrev(const id& sender);
    void actNext(const id& sender);
    void actDoTopicVioce(const id& sender);

    bool isTest() const { return isTest_; }
    const std::vector<std::string>& replyValues() const { return replyValues_; }
    const std::optional<std::string>& myAnswer() const { return myAnswer_; }
    const std::string& myAnswer1() const { return myAnswer1_; }
    const std::string& answer() const { return answer_; }
    const std::vector<std::shared_ptr<UIButton>>& optionButtons() const { return optionButtons_; }
    const CGSize& contentSize() const { return contentSize_; }

    // Outlets.
    std::shared_ptr<UIScrollView> scrollView;
    std::shared_ptr<UIView> viewTopicContent;
    std::shared_ptr<UIWebView> webTopicContent;
    std::shared_ptr<UIButton> btnStartTopicVoice;
    std::shared_ptr<UIButton> btnPauseTopicVoice;
    std::shared_ptr<UIView> viewResolveContent;
    std::shared_ptr<UILabel> labResolveCorrect;
    std::shared_ptr<UIWebView> webResolveDetail;
    std::shared_ptr<UIView> viewReplyContent;
    std::shared_ptr<UILabel> labReplyTitle;
    std::shared_ptr<UIImageView> imgReplyCorrect;
    std::shared_ptr<UIImageView> imgReplyWrong;
    std::shared_ptr<UIView> viewReplyBtn;
    std::shared_ptr<UIButton> btnReplyPost;
    std::shared_ptr<UIButton> btnPrev;
    std::shared_ptr<UIButton> btnNext;

  private:
    void start(const std::shared_ptr<FLViewController>& parent, const std::shared_ptr<Topic>& topic,
               int index, int count, bool test);
    void reflresh();
    void makeOptionButton(int i);
    // Draws the button and the answer line as the option's value leaves them.
    void drawValue(UIButton& button, const std::string& value);
    void rebuildAnswer();

    std::vector<std::string> arrayABC;
    bool isTest_ = false;
    CGSize contentSize_;
    bool hasTopicVoice_ = false;
    std::vector<std::string> replyValues_;
    std::optional<std::string> myAnswer_;
    std::string myAnswer1_;
    std::string answer_;
    std::vector<std::shared_ptr<UIButton>> optionButtons_;
};
