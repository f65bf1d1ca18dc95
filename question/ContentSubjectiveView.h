#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/Geometry.h"
#include "platform/uikit/UIWebViewDelegate.h"
#include "question/QuestionPage.h"

class UIButton;
class UILabel;
class UIScrollView;
class UITextField;
class UIWebView;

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

    void setTopicVioce() override;
    void webViewDidFinishLoad(const std::shared_ptr<UIWebView>& webView) override;
    void didFailLoadWithError(const std::shared_ptr<UIWebView>& webView,
                              const NSError& error) override;

    // Actions.
    void actSubmitAnswer(const id& sender);
    void actReplyPost(const id& sender);
    void actPrev(const id& sender);
    void actNext(const id& sender);
    void actDoTopicVioce(const id& sender);

    bool isTest() const { return isTest_; }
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
    std::shared_ptr<UITextField> textMyAnswer;
    std::shared_ptr<UILabel> labReplyTips;
    std::shared_ptr<UIButton> btnReplyCorrect;
    std::shared_ptr<UIButton> btnReplyWrong;
    std::shared_ptr<UIButton> btnPrev;
    std::shared_ptr<UIButton> btnNext;

  private:
    void reflresh();
    void placeAnalysis();

    bool isTest_ = false;
    std::vector<std::string> arrayABC;
    CGSize contentSize_;
    bool hasTopicVoice_ = false;
};
