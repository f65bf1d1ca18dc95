#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/FLViewController.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Property.h"
#include "question/ScoreHandOver.h"
#include "service/ApiDelegate.h"

class UIButton;
class UILabel;
class UIView;

// What the three score screens share: the figures of the score record, the way back to the
// section list or to the screen that opened the test, and the review of the attempt. The test
// screen hands over the score record and the paper's ids before the push.
class QWJ_ScoreScreen : public FLViewController,
                        public ApiDelegate,
                        public ScoreHandOver::Receiver {
  public:
    using FLViewController::FLViewController;

    QW_PROPERTY(std::string, bmid, setBmid)
    QW_PROPERTY(std::string, psid, setPsid)
    QW_PROPERTY(std::string, pid, setPid)
    QW_PROPERTY(std::string, seqid, setSeqid)
    // The score record: "SCORE", "STARTSCORE", "USETIME", "ALLCOUNT", "POSITION", "ERRORCOUNT",
    // "CHGERRORTIME", "PID".
    QW_PROPERTY(json, item, setItem)

    // The outlets and actions every score screen binds; each screen extends the table.
    const Outlets& outlets() override;

    // The ids and the record; the title goes where the screen keeps its paper title.
    void takeScore(const ScoreHandOver& handOver) override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Back to the stored section list.
    void fanhuiBtn(const id& sender);
    // Back to the screen below the test screen.
    void backBtn(const id& sender);
    void loaded(const json& payload, const std::string& tag) override;

    // Outlets; a screen binds those it has.
    std::shared_ptr<UILabel> challengeScoreLab;
    std::shared_ptr<UILabel> challengeWrongNumLab;
    std::shared_ptr<UILabel> challengeTimeLab;
    std::shared_ptr<UILabel> challengePeopleLab;
    std::shared_ptr<UILabel> challengeOrderLab;
    std::shared_ptr<UIView> shiPeiView_1;
    std::shared_ptr<UIButton> shiPeiBtn_1;
    std::shared_ptr<UIButton> shiPeiBtn_2;
    std::shared_ptr<UIButton> jiexiBtn;

  protected:
    struct Figure {
        std::shared_ptr<UILabel> QWJ_ScoreScreen::*label;
        const char* key;
    };
    virtual std::vector<Figure> figures() const = 0;
    // The paper title handed on to the test screen.
    virtual std::string paperTitle() const = 0;
    virtual void setPaperTitle(const std::string& title) = 0;
    // The tag of this screen's re-challenge request; none on the result screen.
    virtual std::string replayTag() const { return {}; }
    virtual void layoutButtons() {}

    // The recorded attempt, opened in review mode when it comes.
    void requestReview();
    // The wrong questions of the paper, opened in re-challenge mode when they come.
    void requestReplay();

  private:
    void moveForTallScreen();
    void openReview(const json& records);
    void openReplay(const json& records);
};
