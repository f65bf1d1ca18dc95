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
class UITextField;
class UIWebView;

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

    void setTopicVioce() override;
    void webViewDidFinishLoad(const std::shared_ptr<UIWebView>& webView) override;

    // Actions.
    void actReplyPost(const id& sender);
    void actShowResolve(const id& sender);
    void actPrev(const id& sender);
    void actNext(const id& sender);
    void actDoTopicVioce(const id& sender);

    bool isTest() const { return isTest_; }
    bool state() const { return state_; }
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
    std::shared_ptr<UITextField> field;
    std::shared_ptr<UIButton> btnReplyPost;
    std::shared_ptr<UIButton> btnShowResolve;
    std::shared_ptr<UIButton> btnPrev;
    std::shared_ptr<UIButton> btnNext;

  private:
    void start(const std::shared_ptr<FLViewController>& parent, const std::shared_ptr<Topic>& topic,
               int index, int count, bool test, const json& stateNumber, bool noBounce);
    void reflresh();
    void placeAnalysis();
    // The comparison a question without a standard answer is judged by.
    void compare(const std::string& text);

    bool isTest_ = false;
    std::vector<std::string> arrayABC;
    CGSize contentSize_;
    bool hasTopicVoice_ = false;
    bool hasStateNumber_ = false;
    bool state_ = false;
    std::optional<std::string> answer_;
};
