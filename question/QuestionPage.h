#pragma once

#include <memory>

#include "platform/foundation/Property.h"
#include "platform/uikit/UIView.h"

class FLViewController;
class Topic;
class TopicViewController;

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

  protected:
    // The parent, when it is still there.
    std::shared_ptr<FLViewController> parent() const { return parentViewCtrl.lock(); }
    // The parent as a test screen; null for any other parent.
    std::shared_ptr<TopicViewController> testScreen() const;

    std::weak_ptr<FLViewController> parentViewCtrl;
    std::shared_ptr<Topic> mTopic;
    int pIndex = 0;
    int pCount = 0;
};
