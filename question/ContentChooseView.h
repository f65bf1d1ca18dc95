#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Property.h"
#include "platform/uikit/Geometry.h"
#include "platform/uikit/UIWebViewDelegate.h"
#include "question/QuestionPage.h"

class FLViewController;
class UIButton;
class UIImageView;
class UILabel;
class UIScrollView;
class UIWebView;

// The single-choice page (kinds 1 and 12): the question and the analysis as HTML, one button
// per option, the pupil's answer line with its mark, and the paper's Prev and Next buttons.
class ContentChooseView : public QuestionPage,
                          public UIWebViewDelegate::DidFinishLoad,
                          public UIWebViewDelegate::DidFailLoad {
  public:
    using QuestionPage::QuestionPage;

    QW_PROPERTY(bool, isTest, setIsTest)
    QW_PROPERTY(bool, isCorWHidden, setIsCorWHidden)

    const Outlets& outlets() override;

    void update(const std::shared_ptr<FLViewController>& parent,
                const std::shared_ptr<Topic>& topic, int index, int count, bool test);
    // With a preset answer; the background stays as laid out.
    void update(const std::shared_ptr<FLViewController>& parent,
                const std::shared_ptr<Topic>& topic, int index, int count, bool test,
                const std::string& presetAnswer);

    void setTopicVioce() override;
    void layoutSubviews() override;
    void webViewDidFinishLoad(const std::shared_ptr<UIWebView>& webView) override;
    void didFailLoadWithError(const std::shared_ptr<UIWebView>& webView,
                              const NSError& error) override;

    // Actions.
    void actPrev(const id& sender);
    void actNext(const id& sender);
    void actDoTopicVioce(const id& sender);
    void actShowResolve(const id& sender);
    void actReply(const id& sender);

    const std::optional<std::string>& answer() const { return answer_; }
    const std::vector<std::shared_ptr<UIButton>>& optionButtons() const { return optionButtons_; }
    bool hasTopicVoice() const { return hasTopicVoice_; }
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
    std::shared_ptr<UIButton> btnPrev;
    std::shared_ptr<UIButton> btnNext;

  private:
    void start(const std::shared_ptr<FLViewController>& parent, const std::shared_ptr<Topic>& topic,
               int index, int count, bool test);
    // The layout pass, once both loads have finished.
    void refresh();
    int placeAudioButtons(int y);
    void makeOptionButtons();
    std::shared_ptr<UIButton> makeOptionButton(int i);
    void setNextButton();
    void offerContentSize(double height);
    bool isLastQuestion() const { return pIndex == pCount - 1; }

    std::vector<std::string> arrayABC;
    CGSize contentSize_;
    bool hasTopicVoice_ = false;
    std::string audioUrl;
    std::optional<std::string> answer_;
    std::vector<std::shared_ptr<UIButton>> optionButtons_;
};
