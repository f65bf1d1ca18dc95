#pragma once

#include <memory>
#include <optional>
#include <string>

#include "question/ChoicePage.h"

class FLViewController;

// The true/false page (kinds 3 and 11): the question and the analysis as HTML, a true and a
// false button that judge and report at once, the answer line with its mark, Prev and Next.
class ContentWhetherView : public ChoicePage {
  public:
    using ChoicePage::ChoicePage;

    const Outlets& outlets() override;

    // Actions.
    void actReplyPost(const id& sender);
    void actShowResolve(const id& sender);

    const std::optional<std::string>& answer() const { return presetAnswer_; }

    // Outlets.
    std::shared_ptr<UIButton> btnReplyCorrect;
    std::shared_ptr<UIButton> btnReplyWrong;

  protected:
    const Traits& traits() const override;
    bool clearsBackground() const override { return false; }
    void showAnswer(const std::string& answer, bool correct) override;

  private:
    void reflresh() override;
    void selectPreset();
    // The answer line for the letter chosen ("A" true, "B" false).
    void showLine(const std::string& letter);
};
