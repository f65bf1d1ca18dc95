#include "challenge/QWJ_Refight_ViewController.h"

#include "platform/uikit/Outlets.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"

QWJ_Refight_ViewController::QWJ_Refight_ViewController()
    : QWJ_ReplayScreen("QWJ_Refight_ViewController") {}

const Outlets& QWJ_Refight_ViewController::outlets() {
    using T = QWJ_Refight_ViewController;
    static const Outlets table = {
        outlet("challengeScoreLab", &T::challengeScoreLab),
        outlet("challengeWrongNumLab", &T::challengeWrongNumLab),
        outlet("challengeTimeLab", &T::challengeTimeLab),
        outlet("challengePeopleLab", &T::challengePeopleLab),
        outlet("challengeOrderLab", &T::challengeOrderLab),
        outlet("shiPeiView_1", &T::shiPeiView_1),
        outlet("shiPeiBtn_1", &T::shiPeiBtn_1),
        outlet("shiPeiBtn_2", &T::shiPeiBtn_2),
        outlet("jiexiBtn", &T::jiexiBtn),
        action("fanhuiBtn:", &T::fanhuiBtn),
        action("backBtn:", &T::backBtn),
        action("chakanjiexiBtn:", &T::chakanjiexiBtn),
        action("cuoTiZaiZhanBtn:", &T::cuoTiZaiZhanBtn),
    };
    return table;
}

std::vector<QWJ_ScoreScreen::Figure> QWJ_Refight_ViewController::figures() const {
    return {{&QWJ_ScoreScreen::challengeScoreLab, "SCORE"},
            {&QWJ_ScoreScreen::challengeWrongNumLab, "ERRORCOUNT"},
            {&QWJ_ScoreScreen::challengeTimeLab, "USETIME"},
            {&QWJ_ScoreScreen::challengePeopleLab, "ALLCOUNT"},
            {&QWJ_ScoreScreen::challengeOrderLab, "POSITION"}};
}
