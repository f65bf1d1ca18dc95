/*
 * Builds the ranking screen around a PaiHangBang_List and, for a paper ranking, opens the recorded
 * attempt. viewDidLoad() lays out the panels, creates the list in the frame this yields and starts
 * it with the kind and the key, so both must be set before the view loads. The review button sends
 * a request under kReviewTag; its answer reaches loaded(), which pushes the screen built by
 * QWJ_RecordedAttempt, while a failure reaches error().
 */
#include "challenge/QWJ_SJChallenge_Order.h"

#include <cstdlib>

#include "app/AppDelegate.h"
#include "challenge/PaiHangBang_List.h"
#include "challenge/QWJ_RecordedAttempt.h"
#include "platform/kit/UsageStatistics.h"
#include "platform/uikit/Outlets.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "question/TopicViewController.h"
#include "service/Api.h"
#include "util/DictionaryUtility.h"

namespace {

constexpr const char* kPageName = "排名榜界面";
constexpr const char* kReviewTag = "TESTLIST";
constexpr double kMessageOffset = 100;
constexpr int kPaperRanking = 2;

struct PanelFrames {
    CGRect white1, white2, list;
};

// Before 7.0 on the short display the panels keep the interface file's frames.
constexpr CGRect kShortOldList{5, 2, 280, 247};
// In each set the list, a subview of viewWhite_2, leaves 5 at the sides and 2 above and below.
// Here that is 5 + 280 + 5 = 290 and 2 + 267 + 2 = 271, so a change to one frame needs the other
// to follow.
constexpr PanelFrames kShortNew{{11, 195, 300, 282}, {5, 5, 290, 271}, {5, 2, 280, 267}};
constexpr PanelFrames kTallNew{{11, 195, 300, 370}, {5, 5, 290, 359}, {5, 2, 280, 355}};
// Each height is 20 less than in kTallNew; the origins and widths are the same.
constexpr PanelFrames kTallOld{{11, 195, 300, 350}, {5, 5, 290, 339}, {5, 2, 280, 335}};

void roundCorners(const std::shared_ptr<UIView>& view) {
    if (!view) return;
    view->layer().cornerRadius = 5;
    // Clipping cuts subviews, such as the list in viewWhite_2, to the rounded corners; without it
    // they would draw over them.
    view->setClipsToBounds(true);
}

void place(const std::shared_ptr<UIView>& view, const CGRect& frame) {
    if (view) view->setFrame(frame);
}

}  // namespace

const Outlets& QWJ_SJChallenge_Order::outlets() {
    using T = QWJ_SJChallenge_Order;
    static const Outlets table = {
        outlet("typeLab", &T::typeLab),         outlet("viewWhite_1", &T::viewWhite_1),
        outlet("viewWhite_2", &T::viewWhite_2), outlet("lookTestOrderBtn", &T::lookTestOrderBtn_),
        action("backBtn:", &T::backBtn),        action("lookTestOrderBtn:", &T::lookTestOrderBtn),
    };
    return table;
}

void QWJ_SJChallenge_Order::viewDidLoad() {
    FLViewController::viewDidLoad();
    roundCorners(viewWhite_2);
    roundCorners(viewWhite_1);
    if (typeLab) typeLab->setText(PaiHangBang_List::kindOf(myType_).title);
    if (lookTestOrderBtn_) {
        // Only a paper ranking has an attempt behind it to review, so for other kinds the button
        // is both hidden and disabled.
        const bool review = myType_ == kPaperRanking;
        lookTestOrderBtn_->setHidden(!review);
        lookTestOrderBtn_->setEnabled(review);
    }
    // layOutPanels() places the panels and returns the list's frame in one call, so the list is
    // created at its final size.
    paiHangBangList = std::make_shared<PaiHangBang_List>(layOutPanels());
    if (viewWhite_2) viewWhite_2->addSubview(paiHangBangList);
    paiHangBangList->initial(self<FLViewController>(), myType_, keyStr_);
}

CGRect QWJ_SJChallenge_Order::layOutPanels() {
    const bool tall = isTallScreen();
    const bool newSystem = UIDevice::currentDevice()->isSystemAtLeast(7.0);
    if (!tall && !newSystem) return kShortOldList;
    // The short display with an older system has already returned, so a display that is not tall
    // can only mean kShortNew here.
    const PanelFrames& frames = tall ? (newSystem ? kTallNew : kTallOld) : kShortNew;
    place(viewWhite_1, frames.white1);
    place(viewWhite_2, frames.white2);
    return frames.list;
}

void QWJ_SJChallenge_Order::viewDidAppear(bool animated) {
    FLViewController::viewDidAppear(animated);
    UsageStatistics::shared().beginPage(kPageName);
}

void QWJ_SJChallenge_Order::viewDidDisappear(bool animated) {
    FLViewController::viewDidDisappear(animated);
    UsageStatistics::shared().endPage(kPageName);
}

void QWJ_SJChallenge_Order::backBtn(const id&) {
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void QWJ_SJChallenge_Order::lookTestOrderBtn(const id&) {
    showLoding();
    // The tag comes back with the answer and is what loaded() compares.
    Api::init(self<QWJ_SJChallenge_Order>(), kReviewTag)
        ->qw_studyAnalysis(bmid_, psid_, AppDelegate::shared()->qw_userid(), seqid_, pid_);
}

// An answer without a first record has nothing to review: only the indicator closes.
void QWJ_SJChallenge_Order::loaded(const json& payload, const std::string& tag) {
    closeLoding();
    // The indicator closes whatever the tag, but only the review answer goes on to open a screen.
    if (tag != kReviewTag) return;
    const json* records = QWJ_RecordedAttempt::firstRecords(payload, "SubjectErrorRecord");
    if (!records) return;
    // The book and paper ids come from the answer's first record; only the title is taken from the
    // section record.
    auto test =
        QWJ_RecordedAttempt::reviewScreen(*records, textForKey(section_sjchangell_item_, "TITLE"));
    if (auto navigation = navigationController()) navigation->pushViewController(test, true);
}

void QWJ_SJChallenge_Order::error(const std::string& message) {
    closeLoding();
    showMessage(message, kMessageOffset);
}
