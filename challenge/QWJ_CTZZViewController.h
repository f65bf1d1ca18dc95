#pragma once

#include <string>

#include "challenge/QWJ_ReplayScreen.h"

// The wrong-question screen, shown after a re-challenge that still has wrong answers; its
// paper title is the screen's title.
class QWJ_CTZZViewController : public QWJ_ReplayScreen {
  public:
    QWJ_CTZZViewController();

  protected:
    std::vector<Figure> figures() const override;
    std::string paperTitle() const override { return title(); }
    void setPaperTitle(const std::string& paperTitle) override { setTitle(paperTitle); }
    std::string replayTag() const override { return "CTZZtestPaper"; }
};
