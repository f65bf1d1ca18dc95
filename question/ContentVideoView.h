#pragma once

#include <memory>
#include <string>

#include "question/QuestionPage.h"
#include "service/ApiDelegate.h"

class UIButton;
class UIImageView;
class UILabel;

// The video page (kind 5): a preview of the question's video and a button to play it from
// the section's local content or online; the test screen plays it inside the page. The page
// has no answer and reports nothing.
class ContentVideoView : public QuestionPage, public ApiDelegate {
  public:
    using QuestionPage::QuestionPage;

    const Outlets& outlets() override;

    void update(const std::shared_ptr<FLViewController>& parent, const std::string& bmid,
                const std::string& psid, const std::shared_ptr<Topic>& topic, int index, int count,
                bool test);
    // Which play button shows: the local one when the file is there, else the online one.
    void refreshButton();

    std::shared_ptr<UIView> videoPreview() const override;
    std::shared_ptr<UIView> videoContent() const override;

    void loaded(const json& payload, const std::string& tag) override;

    // Actions.
    void actOpenVideo(const id& sender);
    void actOnlineVideo(const id& sender);

    const std::string& bmid() const { return mBmid; }
    const std::string& psid() const { return mPsid; }

    // Outlets.
    std::shared_ptr<UILabel> labTopicContent;
    std::shared_ptr<UIView> viewVideoContent;
    std::shared_ptr<UIImageView> imgVideoPreview;
    std::shared_ptr<UIButton> btnVideoPlay;
    std::shared_ptr<UIButton> btnVideoOnline;

  protected:
    const Traits& traits() const override;

  private:
    void loadPreview(const std::string& address);
    // Plays an address of the network or a local file; anything else is refused.
    void play(const std::string& url, const std::string& refusal);

    std::string mBmid;
    std::string mPsid;
};
