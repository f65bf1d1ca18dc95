#include "challenge/QWJ_CTZZViewController.h"

#include "platform/uikit/Outlets.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"

QWJ_CTZZViewController::QWJ_CTZZViewController() : QWJ_ReplayScreen("QWJ_CTZZViewController") {}

const Outlets& QWJ_CTZZViewController::outlets() {
    using T = QWJ_CTZZViewController;
    static const Outlets table = {
        outlet("challengeScoreLab", &T::challengeScoreLab),
        outlet("challengeWrongNumLab", &T::challengeWrongNumLab),
        outlet("challengeTimeLab", &T::challengeTimeLab),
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

std::vector<QWJ_ScoreScreen::Figure> QWJ_CTZZViewController::figures() const {
    return {{&QWJ_ScoreScreen::challengeScoreLab, "STARTSCORE"},
            {&QWJ_ScoreScreen::challengeWrongNumLab, "ERRORCOUNT"},
            {&QWJ_ScoreScreen::challengeTimeLab, "USETIME"}};
}
