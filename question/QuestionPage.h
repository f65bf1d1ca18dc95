#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Property.h"
#include "platform/uikit/NSObject.h"
#include "platform/uikit/UIView.h"

class FLViewController;
class Topic;
class TopicViewController;
class UIButton;
class UIWebView;

// What every question page shares: the test screen that made it (not owned; calls to it are
// skipped once it is gone), the question it shows, its place in the paper, and whether the
// standard answer and the analysis are hidden.
class QuestionPage : public UIView {
  public:
    using UIView::UIView;

    QW_PROPERTY(bool, isStandardAnswerHidden, setIsStandardAnswerHidden)

    // Announces the page's audio buttons to the test screen again (on every revisit).
    virtual void setTopicVioce() {}

    // Where the test screen's movie player goes: the preview it covers and the view that holds
    // it. Only video pages have them.
    virtual std::shared_ptr<UIView> videoPreview() const { return nullptr; }
    virtual std::shared_ptr<UIView> videoContent() const { return nullptr; }

    const std::shared_ptr<Topic>& topic() const { return mTopic; }
    int index() const { return pIndex; }
    // How many answers the page has reported to its test screen.
    int reportCount() const { return reportCount_; }

  protected:
    static constexpr const char* kSubmitTitle = "提交";

    // The parent, when it is still there.
    std::shared_ptr<FLViewController> parent() const { return parentViewCtrl.lock(); }
    // The parent as a test screen; null for any other parent.
    std::shared_ptr<TopicViewController> testScreen() const;

    bool isFirstQuestion() const { return pIndex == 0; }
    bool isLastQuestion() const { return pIndex == pCount - 1; }

    static void setShown(const std::shared_ptr<UIView>& view, bool shown);
    // The measured height of the web view's content.
    static int contentHeight(const std::shared_ptr<UIWebView>& webView);

    // Prev hidden on the first question; Next enabled and titled `lastTitle` on the last one.
    // In test mode Next is enabled as `enabledInTest` says and the last one reads "提交".
    void placeNavigation(const std::shared_ptr<UIButton>& prev,
                         const std::shared_ptr<UIButton>& next, const std::string& lastTitle,
                         bool test, bool enabledInTest) const;

    // The audio buttons of a question with audio: handed to the test screen, start shown.
    void announceAudio(bool hasAudio, const std::string& name, const std::string& type,
                       const std::shared_ptr<UIButton>& start,
                       const std::shared_ptr<UIButton>& pause) const;
    // A tap on one of the audio buttons, passed to the test screen.
    void doTopicVoice(const id& sender, const std::shared_ptr<UIButton>& start,
                      const std::shared_ptr<UIButton>& pause) const;

    // Reports the answer to a test screen parent; any other parent gets nothing.
    void report(bool correct, const std::string& answer, int index);

    // Loads the HTML into one of the page's web views with the page as its delegate; counted in
    // webviewCount until the page's finish handler counts it down.
    void load(const std::shared_ptr<UIWebView>& webView, const std::string& html,
              bool scrollEnabled = true, bool bounces = true);
    int webviewCount = 0;
    // The choice pages' answers to their loads: a finished one closes the loading overlay and
    // gives its web view the measured height, true once every load has finished; a failed one
    // closes the overlay and says so (the count stays up, so the page stays without its
    // question).
    bool loadFinished(const std::shared_ptr<UIWebView>& webView);
    void loadFailed();

    std::weak_ptr<FLViewController> parentViewCtrl;
    std::shared_ptr<Topic> mTopic;
    int pIndex = 0;
    int pCount = 0;

  private:
    int reportCount_ = 0;
};
