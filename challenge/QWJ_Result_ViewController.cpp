/*
 * Shows the result of an attempt through the shared score screen, for which it names four figures,
 * and offers the recorded attempt for review. The request and its answer are handled by the base;
 * only the failure is handled here.
 */
#include "challenge/QWJ_Result_ViewController.h"

#include "platform/uikit/Outlets.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"

QWJ_Result_ViewController::QWJ_Result_ViewController()
    : QWJ_ScoreScreen("QWJ_Result_ViewController") {}

const Outlets& QWJ_Result_ViewController::outlets() {
    using T = QWJ_Result_ViewController;
    static const Outlets table(QWJ_ScoreScreen::outlets(),
                               {
                                   outlet("challengePeopleLab", &T::challengePeopleLab),
                                   outlet("challengeOrderLab", &T::challengeOrderLab),
                                   action("lookBiaoZhunBtn:", &T::lookBiaoZhunBtn),
                               });
    return table;
}

std::vector<QWJ_ScoreScreen::Figure> QWJ_Result_ViewController::figures() const {
    // "ERRORCOUNT" has no place here, as the screen is for attempts without wrong answers.
    return {{&QWJ_ScoreScreen::challengeScoreLab, "SCORE"},
            {&QWJ_ScoreScreen::challengeTimeLab, "USETIME"},
            {&QWJ_ScoreScreen::challengePeopleLab, "ALLCOUNT"},
            {&QWJ_ScoreScreen::challengeOrderLab, "POSITION"}};
}

void QWJ_Result_ViewController::lookBiaoZhunBtn(const id&) {
    requestReview();
}

void QWJ_Result_ViewController::error(const std::string& message) {
    // The indicator opened by requestReview() has to close here too, since loaded() closes it only
    // when an answer arrives.
    closeLoding();
    showMessage(message, 100);
}
