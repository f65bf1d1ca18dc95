/*
 * Tells the inherited score screen which three labels it has to fill and the key belonging to
 * each: score, wrong-answer count and time.
 */
#include "challenge/QWJ_CTZZViewController.h"

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"

QWJ_CTZZViewController::QWJ_CTZZViewController() : QWJ_ReplayScreen("QWJ_CTZZViewController") {}

std::vector<QWJ_ScoreScreen::Figure> QWJ_CTZZViewController::figures() const {
    return {{&QWJ_ScoreScreen::challengeScoreLab, "STARTSCORE"},
            {&QWJ_ScoreScreen::challengeWrongNumLab, "ERRORCOUNT"},
            {&QWJ_ScoreScreen::challengeTimeLab, "USETIME"}};
}
