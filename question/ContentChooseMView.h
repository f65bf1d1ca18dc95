#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "question/ChoicePage.h"

class FLViewController;

// The multiple-choice page (kind 2): the pupil ticks any number of options and confirms with
// the submit button, which alone judges and reports the ticked letters ("A,C").
class ContentChooseMView : public ChoicePage {
  public:
    using ChoicePage::ChoicePage;
    using ChoicePage::update;

    const Outlets& outlets() override;

    // A preset answer handed over as a list is first joined with ",".
    void update(const std::shared_ptr<FLViewController>& parent,
                const std::shared_ptr<Topic>& topic, int index, int count, bool test,
                const json& presetAnswer);

    // This page names no audio.
    void setTopicVioce() override;

    // Actions.
    void actReply(const id& sender);
    void actReplyPost(const id& sender);
    void actShowResolve(const id& sender);

    const std::vector<std::string>& replyValues() const { return replyValues_; }
    const std::optional<std::string>& myAnswer() const { return myAnswer_; }
    const std::string& myAnswer1() const { return myAnswer1_; }
    std::string answer() const { return presetAnswer_.value_or(""); }
    const std::vector<std::shared_ptr<UIButton>>& optionButtons() const { return optionButtons_; }

    // Outlets.
    std::shared_ptr<UIView> viewReplyBtn;
    std::shared_ptr<UIButton> btnReplyPost;

  protected:
    const Traits& traits() const override;
    void willLoad() override { myAnswer_.reset(); }
    void showAnswer(const std::string& answer, bool correct) override;

  private:
    void reflresh() override;
    void makeOptionButton(int i);
    // Draws the button and the answer line as the option's value leaves them.
    void drawValue(UIButton& button, const std::string& value);
    void rebuildAnswer();

    std::vector<std::string> replyValues_;
    std::optional<std::string> myAnswer_;
    std::string myAnswer1_;
    std::vector<std::shared_ptr<UIButton>> optionButtons_;
};
