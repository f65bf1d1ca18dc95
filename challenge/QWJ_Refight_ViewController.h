/*
 * Declares the re-fight screen as a thin layer over QWJ_ReplayScreen, holding the paper title and
 * naming the figures and the replay tag.
 */
#pragma once

#include <string>

#include "challenge/QWJ_ReplayScreen.h"
#include "platform/foundation/Property.h"

// The re-fight screen, shown after a first attempt with wrong answers.
class QWJ_Refight_ViewController : public QWJ_ReplayScreen {
  public:
    QWJ_Refight_ViewController();

    QW_PROPERTY(std::string, qwj_Reflght_title, setQwj_Reflght_title)

    const Outlets& outlets() override;

  protected:
    std::vector<Figure> figures() const override;
    std::string paperTitle() const override { return qwj_Reflght_title_; }
    void setPaperTitle(const std::string& title) override { setQwj_Reflght_title(title); }
    // The base sends the replay request under this tag and recognises the answer by it.
    std::string replayTag() const override { return "replaytestPaper"; }
};
