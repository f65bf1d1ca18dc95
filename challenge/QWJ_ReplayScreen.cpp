/*
 * Adds to the score screen the two actions that follow wrong answers and the layout of their
 * buttons. The actions pass straight on to requestReview() and requestReplay() of the base, which
 * also receives the answers. layoutButtons() runs inside the base's viewDidLoad() and reads the
 * score record, so the record has to be handed over before the view loads.
 */
#include "challenge/QWJ_ReplayScreen.h"

#include "platform/uikit/Outlets.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "util/DictionaryUtility.h"

namespace {

constexpr double kMargin = 32;
constexpr double kButtonTop = 404;
constexpr double kButtonHeight = 36;

void place(const std::shared_ptr<UIButton>& button, double x, double width) {
    if (button) button->setFrame({{x, kButtonTop}, {width, kButtonHeight}});
}

double screenWidth() {
    return UIScreen::mainScreen()->bounds().size.width;
}

}  // namespace

const Outlets& QWJ_ReplayScreen::outlets() {
    using T = QWJ_ReplayScreen;
    static const Outlets table(QWJ_ScoreScreen::outlets(),
                               {
                                   outlet("challengeWrongNumLab", &T::challengeWrongNumLab),
                                   outlet("jiexiBtn", &T::jiexiBtn),
                                   action("chakanjiexiBtn:", &T::chakanjiexiBtn),
                                   action("cuoTiZaiZhanBtn:", &T::cuoTiZaiZhanBtn),
                               });
    return table;
}

void QWJ_ReplayScreen::chakanjiexiBtn(const id&) {
    requestReview();
}

void QWJ_ReplayScreen::cuoTiZaiZhanBtn(const id&) {
    requestReplay();
}

void QWJ_ReplayScreen::layoutButtons() {
    chargeErrorCount_ = intForKey(item(), "CHGERRORTIME");
    // Any value other than 0, a negative one included, keeps the analysis button on show.
    if (chargeErrorCount_ != 0) {
        setThreeBtn();
        if (jiexiBtn) jiexiBtn->setHidden(false);
        return;
    }
    setTwoBtn();
    if (jiexiBtn) jiexiBtn->setHidden(true);
}

// Three buttons 76 wide between margins of 32, with two equal whole-point gaps.
void QWJ_ReplayScreen::setThreeBtn() {
    // 228 is three widths of 76. On 320 points the gap is (320 - 64 - 228) / 2 = 14, so the
    // buttons start at 32, 122 and 212 and the last one ends at 288, leaving the right margin of
    // 32.
    const double gap = static_cast<int64_t>((screenWidth() - 2 * kMargin - 228) * 0.5);
    place(shiPeiBtn_1, kMargin, 76);
    place(jiexiBtn, gap + 108, 76);
    place(shiPeiBtn_2, 2 * gap + 184, 76);
}

// Two buttons 120 wide between margins of 32; the analysis button keeps its frame.
void QWJ_ReplayScreen::setTwoBtn() {
    // On 320 points the gap is 320 - 64 - 240 = 16, which puts the second button at 168 to 288.
    const double gap = static_cast<int64_t>(screenWidth() - 2 * kMargin - 240);
    place(shiPeiBtn_1, kMargin, 120);
    place(shiPeiBtn_2, gap + 152, 120);
}
