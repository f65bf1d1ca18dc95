#pragma once

#include <cstdint>

#include "challenge/QWJ_ScoreScreen.h"

// A score screen after wrong answers (re-fight and wrong-question screens): the analysis
// button, the re-challenge of the wrong questions, and a layout of three buttons while the
// paper may still be fought again, two otherwise.
class QWJ_ReplayScreen : public QWJ_ScoreScreen {
  public:
    using QWJ_ScoreScreen::QWJ_ScoreScreen;

    const Outlets& outlets() override;

    void chakanjiexiBtn(const id& sender);
    void cuoTiZaiZhanBtn(const id& sender);
    void setThreeBtn();
    void setTwoBtn();

    // The score record's "CHGERRORTIME": not 0 means three buttons.
    int64_t chargeErrorCount() const { return chargeErrorCount_; }

  protected:
    void layoutButtons() override;

  private:
    int64_t chargeErrorCount_ = 0;
};
