/*
 * Supplies what the re-fight screen adds to the shared replay and score screens: its name, two
 * more outlets and the figures that the base's viewDidLoad() writes into the labels.
 */
#include "challenge/QWJ_Refight_ViewController.h"

#include "platform/uikit/Outlets.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"

QWJ_Refight_ViewController::QWJ_Refight_ViewController()
    : QWJ_ReplayScreen("QWJ_Refight_ViewController") {}

const Outlets& QWJ_Refight_ViewController::outlets() {
    using T = QWJ_Refight_ViewController;
    // Starts from the base class's table, so the inherited outlets and button actions are listed
    // as well.
    static const Outlets table(QWJ_ReplayScreen::outlets(),
                               {
                                   outlet("challengePeopleLab", &T::challengePeopleLab),
                                   outlet("challengeOrderLab", &T::challengeOrderLab),
                               });
    return table;
}

std::vector<QWJ_ScoreScreen::Figure> QWJ_Refight_ViewController::figures() const {
    // The base applies these member pointers to itself, hence labels named as members of
    // QWJ_ScoreScreen.
    return {{&QWJ_ScoreScreen::challengeScoreLab, "SCORE"},
            {&QWJ_ScoreScreen::challengeWrongNumLab, "ERRORCOUNT"},
            {&QWJ_ScoreScreen::challengeTimeLab, "USETIME"},
            {&QWJ_ScoreScreen::challengePeopleLab, "ALLCOUNT"},
            {&QWJ_ScoreScreen::challengeOrderLab, "POSITION"}};
}
