/*
 * Binds a section row to its record and acts on the row's button by the title that stands on it.
 * initial derives that title from the record, and challengeBtn reads it back to choose between
 * pushing the paper ranking and asking Api for a paper. The request carries its own copy of the
 * record, so the answer builds the test screen from the section that was tapped even if the row
 * has been reused meanwhile. A tap on the title label lays the full title over the window for one
 * second.
 */
#include "challenge/QWJ_SectionCell.h"

#include "app/AppDelegate.h"
#include "challenge/QWJ_SJChallenge_Order.h"
#include "challenge/QWJ_Section_ViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/uikit/Outlets.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITapGestureRecognizer.h"
#include "platform/uikit/UIWindow.h"
#include "question/TopicViewController.h"
#include "service/Api.h"
#include "util/DictionaryUtility.h"

namespace {

// These three titles are also the row's state: initial puts one on the button, and challengeBtn
// and requestPaper compare the button's text with them. The text shown and the text compared must
// stay the same constant.
constexpr const char* kPassed = "已过关";
constexpr const char* kReplay = "错题再战";
constexpr const char* kChallenge = "马上挑战";
constexpr const char* kPaperTag = "testPaper";
// The tag travels with the request and comes back with the answer, where it alone tells loaded
// whether this is a re-challenge or a first attempt.
constexpr const char* kReplayTag = "replaytestPaper";
constexpr int kOverlayTag = 10000;

// The paper request of one tap: its answer starts the test with the record that was tapped,
// whatever the row shows by then.
// Takes the paper, so that its list moves into the test screen without a copy.
class TappedPaper : public ApiDelegate, public ApiTakingDelegate {
  public:
    TappedPaper(std::shared_ptr<QWJ_SectionCell> row, json item)
        : row_(std::move(row)), item_(std::move(item)) {}
    // The payload is const here, so it is copied to give taken something it may move from.
    void loaded(const json& payload, const std::string& tag) override { taken(json(payload), tag); }
    void taken(json&& payload, const std::string& tag) override {
        row_->loaded(std::move(payload), tag, item_);
    }

  private:
    // Held strongly, so the row outlives the wait for the answer even when the table has let go of
    // it. The row in turn holds the list only weakly.
    std::shared_ptr<QWJ_SectionCell> row_;
    json item_;
};

struct ButtonState {
    const char* title;
    bool yellow;
    const char* background;
};

// Open errors win over a recorded attempt: QERROR 2 with SEQID 7 gives the re-challenge, QERROR 0
// with SEQID 7 gives passed, and both 0 give the first challenge.
ButtonState buttonStateFor(const json& item) {
    if (intForKey(item, "QERROR") != 0) return {kReplay, true, "qwj_challenge_btn_bg_pressed.png"};
    if (intForKey(item, "SEQID") != 0) return {kPassed, false, "qwj_challenge_btn_bg_normal.png"};
    return {kChallenge, false, "qwj_challenge_btn_bg_pressed.png"};
}

}  // namespace

const Outlets& QWJ_SectionCell::outlets() {
    using T = QWJ_SectionCell;
    static const Outlets table = {
        outlet("titleLab", &T::titleLab),
        outlet("challengeBtn", &T::challengeBtn_),
        action("challengeBtn:", &T::challengeBtn),
    };
    return table;
}

void QWJ_SectionCell::initial(const std::shared_ptr<QWJ_Section_ViewController>& parent,
                              const json& item) {
    parentViewCtrl_ = parent;
    // Each configured row overwrites this, so the application holds the record of the row
    // configured last, not of the one tapped last.
    if (auto app = AppDelegate::shared()) app->setQw_item(item);
    myItem_ = item;

    if (titleLab) {
        titleLab->setText(textForKey(item, "TITLE"));
        titleLab->setUserInteractionEnabled(true);
        // One recognizer for the row's life: a reused row keeps the one it has.
        if (!titleTapReady_) {
            auto tap = std::make_shared<UITapGestureRecognizer>();
            tap->addTarget(self<QWJ_SectionCell>(), &QWJ_SectionCell::showTitle);
            titleLab->addGestureRecognizer(tap);
            titleTapReady_ = true;
        }
    }
    if (!challengeBtn_) return;
    const ButtonState state = buttonStateFor(item);
    challengeBtn_->setTitle(state.title, UIControlState::Normal);
    // Has to be read before the setTitleColor below. Read after it, a row whose first record is a
    // re-challenge would remember yellow as its plain colour.
    if (!plainTitleColorTaken_) {
        plainTitleColor_ = challengeBtn_->titleColorForState(UIControlState::Normal);
        plainTitleColorTaken_ = true;
    }
    // Every state sets its colour, so that a reused row never keeps another state's.
    challengeBtn_->setTitleColor(
        state.yellow ? UIColor::colorWithRed(1, 1, 0, 1) : plainTitleColor_,
        UIControlState::Normal);
    challengeBtn_->setBackgroundImage(UIImage::imageNamed(state.background),
                                      UIControlState::Normal);
}

// Without a bound button the title is empty, which matches no state and so requests the full paper
// as a first challenge does.
void QWJ_SectionCell::challengeBtn(const id&) {
    const std::string title =
        challengeBtn_ ? challengeBtn_->titleForState(UIControlState::Normal) : std::string();
    if (title == kPassed) {
        openPaperRanking();
        return;
    }
    requestPaper(title);
}

void QWJ_SectionCell::openPaperRanking() {
    auto parent = parentViewCtrl();
    if (!parent) return;
    auto order = std::make_shared<QWJ_SJChallenge_Order>();
    order->initWithNibName("QWJ_SJChallenge_Order");
    order->setBmid(textForKey(myItem_, "BMID"));
    order->setPsid(textForKey(myItem_, "PSID"));
    order->setSeqid(textForKey(myItem_, "SEQID"));
    order->setPid(textForKey(myItem_, "PID"));
    // The paper id goes in twice: as pid and as the ranking key, which type 2 makes a paper id
    // rather than a book id.
    order->setKeyStr(textForKey(myItem_, "PID"));
    order->setSection_sjchangell_item(myItem_);
    order->setMyType(2);
    if (auto navigation = parent->navigationController())
        navigation->pushViewController(order, true);
}

void QWJ_SectionCell::requestPaper(const std::string& title) {
    auto parent = parentViewCtrl();
    if (!parent) return;
    parent->showLoding();
    const bool replay = title == kReplay;
    auto request = Api::init(std::make_shared<TappedPaper>(self<QWJ_SectionCell>(), myItem_),
                             replay ? kReplayTag : kPaperTag);
    const std::string pid = textForKey(myItem_, "PID");
    // The wrong questions belong to one pupil, so this request names the pupil as well as the
    // paper.
    if (replay) {
        request->qw_getReplayExamQuestionInfo(pid, AppDelegate::shared()->qw_userid());
    } else {
        request->qw_getExamQuestionInfo(pid);
    }
}

void QWJ_SectionCell::loaded(json&& payload, const std::string& tag, const json& tappedItem) {
    auto parent = parentViewCtrl();
    if (!parent) return;  // the list has gone; nothing to start the test from
    parent->closeLoding();
    // An answer that is no object, or has no array under EQLIST, still opens the test screen, with
    // an empty question list. Otherwise the iterator points into payload, and the list is moved
    // out of it below.
    auto paper = payload.is_object() ? payload.find("EQLIST") : payload.end();
    const bool listed = paper != payload.end() && paper->is_array();

    auto test = std::make_shared<TopicViewController>();
    test->initWithNibName("TopicViewController");
    test->setBmid(textForKey(tappedItem, "BMID"));
    test->setPsid(textForKey(tappedItem, "PSID"));
    test->setTPVCtitle(textForKey(tappedItem, "TITLE"));
    test->setPid(textForKey(tappedItem, "PID"));
    test->setSeqid(textForKey(tappedItem, "SEQID"));
    test->setTopicList(listed ? std::move(*paper) : json::array());
    test->setIsTest(true);
    test->setIsTestReveal(true);
    test->setIsStandardAnswerHidden(true);
    if (tag == kReplayTag) {
        test->setIsFirstOrNot(false);
        test->setLabtitleString(kReplay);
    } else {
        test->setIsFirstOrNot(true);
    }
    if (auto navigation = parent->navigationController())
        navigation->pushViewController(test, true);
}

void QWJ_SectionCell::showTitle() {
    performAfterDelay(self<QWJ_SectionCell>(), &QWJ_SectionCell::titleDisappear, 1.0);
    auto window = UIApplication::sharedApplication()->keyWindow();
    if (!window) return;
    const CGRect screen = UIScreen::mainScreen()->bounds();
    const std::string title = textForKey(myItem_, "TITLE");
    auto font = UIFont::systemFontOfSize(17.0);
    // The title wraps within the screen less 5 points on either side, and its height is measured
    // within 42. On a 320 by 480 screen the label is 310 wide and its top edge lies at 240, so the
    // text grows downward from the middle.
    const double h = sizeWithFont(title, font, {screen.size.width - 10, 42.0}).height;

    auto overlay = std::make_shared<UIView>(screen);
    overlay->setTag(kOverlayTag);
    overlay->setBackgroundColor(UIColor::blackColor()->colorWithAlphaComponent(0.8));
    window->addSubview(overlay);

    auto label = std::make_shared<UILabel>(
        CGRect{{5, screen.size.height * 0.5}, {screen.size.width - 10, h}});
    label->setNumberOfLines(0);
    label->setTextAlignment(NSTextAlignment::Center);
    label->setText(title);
    label->setFont(font);
    label->setTextColor(UIColor::whiteColor());
    label->setBackgroundColor(UIColor::clearColor());
    overlay->addSubview(label);
}

// Takes away every overlay of every row, later taps' included.
void QWJ_SectionCell::titleDisappear() {
    auto window = UIApplication::sharedApplication()->keyWindow();
    if (!window) return;
    // A copy of the list, since removing a view changes the window's own list during the loop.
    const auto subviews = window->subviews();
    for (const auto& view : subviews)
        if (view->tag() == kOverlayTag) view->removeFromSuperview();
}
