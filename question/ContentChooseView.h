#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "question/ChoicePage.h"

class FLViewController;

// The single-choice page (kinds 1 and 12): the question and the analysis as HTML, one button
// per option, the pupil's answer line with its mark, and the paper's Prev and Next buttons.
class ContentChooseView : public ChoicePage {
  public:
    using ChoicePage::ChoicePage;

    QW_PROPERTY(bool, isCorWHidden, setIsCorWHidden)

    const Outlets& outlets() override;

    // Actions.
    void actShowResolve(const id& sender);
    void actReply(const id& sender);

    const std::optional<std::string>& answer() const { return presetAnswer_; }
    const std::vector<std::shared_ptr<UIButton>>& optionButtons() const { return optionButtons_; }

    // Outlets.
    std::shared_ptr<UIView> viewReplyBtn;

  protected:
    const Traits& traits() const override;
    void showAnswer(const std::string& answer, bool correct) override;

  private:
    void reflresh() override;
    // The answer line and the mark of the letter; whether it is right.
    bool showReply(const std::string& letter);
    void makeOptionButtons();
    std::shared_ptr<UIButton> makeOptionButton(int i);

    std::vector<std::shared_ptr<UIButton>> optionButtons_;
};
