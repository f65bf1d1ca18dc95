/*
 * Declares the result screen over QWJ_ScoreScreen, adding its own paper title, its choice of
 * figures and the handling of failed requests.
 */
#pragma once

#include <string>

#include "challenge/QWJ_ScoreScreen.h"
#include "platform/foundation/Property.h"

// The result screen, shown when the scored attempt has no wrong answers.
class QWJ_Result_ViewController : public QWJ_ScoreScreen, public ApiErrorDelegate {
  public:
    QWJ_Result_ViewController();

    QW_PROPERTY(std::string, groupTitle, setGroupTitle)

    const Outlets& outlets() override;
    void lookBiaoZhunBtn(const id& sender);
    void error(const std::string& message) override;

  protected:
    std::vector<Figure> figures() const override;
    std::string paperTitle() const override { return groupTitle_; }
    // takeScore() stores the title through this setter, and openReview() reads it back with
    // paperTitle().
    void setPaperTitle(const std::string& title) override { setGroupTitle(title); }
};
