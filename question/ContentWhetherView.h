#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/Geometry.h"
#include "platform/uikit/UIWebViewDelegate.h"
#include "question/QuestionPage.h"

class UIButton;
class UIImageView;
class UILabel;
class UIScrollView;
class UIWebView;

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

    void setTopicVioce() override;
    void layoutSubviews() override;
    void webViewDidFinishLoad(const std::shared_ptr<UIWebView>& webView) override;
    void didFailLoadWithError(const std::shared_ptr<UIWebView>& webView,
                              const NSError& error) override;

    // Actions.
    void actReplyPost(const id& sender);
    void actShowResolve(const id& sender);
    void actPrev(const id& sender);
    void actNext(const id& sender);
    void actDoTopicVioce(const id& sender);

    bool isTest() const { return isTest_; }
    const std::optional<std::string>& answer() const { return answer_; }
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
    std::shared_ptr<UIButton> btnReplyCorrect;
    std::shared_ptr<UIButton> btnReplyWrong;
    std::shared_ptr<UIButton> btnPrev;
    std::shared_ptr<UIButton> btnNext;

  private:
    void start(const std::shared_ptr<FLViewController>& parent, const std::shared_ptr<Topic>& topic,
               int index, int count, bool test);
    void reflresh();
    void offerContentSize(double height);
    void selectPreset();

    bool isTest_ = false;
    CGSize contentSize_;
    bool hasTopicVoice_ = false;
    std::optional<std::string> answer_;
};
