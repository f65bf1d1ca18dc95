/*
 * Runs a paper: it turns the question records into pages on a sliding strip, collects the answers,
 * keeps the clock and sends the result. viewDidLoad resets the state, filters the records and
 * builds the first page; showPrev and showNext then move topicIndex_, get the page for it and
 * place the strip again. Pages report through callBackResult into answerList_, which outlives the
 * pages dropped on the way. Next on the last question calls finish, and the replies come back
 * through loaded, whose tag decides the next request or score screen.
 */
#include "question/TopicViewController.h"

#include <algorithm>
#include <cmath>

#include "app/AppDelegate.h"
#include "app/Settings.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WallClock.h"
#include "platform/kit/MoviePlayerController.h"
#include "platform/kit/UsageStatistics.h"
#include "platform/net/HttpClient.h"
#include "platform/uikit/InterfaceLoader.h"
#include "platform/uikit/InterfaceOwners.h"
#include "platform/uikit/Keyboard.h"
#include "platform/uikit/Outlets.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIProgressView.h"
#include "platform/uikit/UIResponder.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITapGestureRecognizer.h"
#include "platform/uikit/UITextField.h"
#include "question/Answer.h"
#include "question/ContentVideoView.h"
#include "question/QuestionPage.h"
#include "question/QuestionPages.h"
#include "question/ScoreHandOver.h"
#include "question/Topic.h"
#include "service/Api.h"
#include "util/DictionaryUtility.h"

namespace {

constexpr const char* kReviewWord = "题目答案";
constexpr const char* kReplayWord = "错题再战";
constexpr const char* kCheckpointTitle = "闯关题";
constexpr const char* kPageName = "挑战题目界面";
constexpr const char* kCheckpointTaken = "答案已提交";
constexpr double kPageHeight = 256.0;
// The strip's slots: the question on show and its two neighbours.
constexpr int kSlots = 3;

void setLabel(const std::shared_ptr<UILabel>& label, const std::string& text) {
    if (label) label->setText(text);
}

void setShown(const std::shared_ptr<UIView>& view, bool shown) {
    if (view) view->setHidden(!shown);
}

// A page is its own file's owner: the first top-level view.
std::shared_ptr<QuestionPage> loadPage(const std::string& className) {
    InterfaceLoad load = InterfaceLoader::load(className, nullptr);
    if (!load.ok() || load.objects.empty()) return nullptr;
    // A first object that is not a question page also gives null, which newPage handles like a
    // kind without a page.
    return std::dynamic_pointer_cast<QuestionPage>(load.objects.front());
}

}  // namespace

TopicViewController::TopicViewController() : FLViewController("TopicViewController") {
    isLocalUrl_ = true;
    isTopicList_ = true;
}

TopicViewController::~TopicViewController() {
    // The observers are registered under this object's address, so they have to go before the
    // address becomes invalid.
    NotificationCenter::defaultCenter().removeObserver(this);
    // The timer repeats and would go on firing after the screen is gone.
    if (timerTopic) timerTopic->invalidate();
}

const Outlets& TopicViewController::outlets() {
    using T = TopicViewController;
    static const Outlets table = {
        outlet("labTitleTips", &T::labTitleTips),
        outlet("labPercenTage", &T::labPercenTage),
        outlet("labRatio", &T::labRatio),
        outlet("labTimes", &T::labTimes),
        outlet("progressStudy", &T::progressStudy),
        outlet("progressView", &T::progressView),
        outlet("scrollContent", &T::scrollContent),
        outlet("scrollBody", &T::scrollBody),
        outlet("taoBackgroundImageView", &T::taoBackgroundImageView),
        outlet("textInput", &T::textInput),
        outlet("topbackground", &T::topbackground),
        outlet("topView", &T::topView),
        action("backBtn:", &T::backBtn),
    };
    return table;
}

// Loading.

void TopicViewController::viewDidLoad() {
    FLViewController::viewDidLoad();
    pages_.clear();
    setLabel(labTitleTips, "-");
    topicIndex_ = 0;
    setLabel(labPercenTage, "进度：-");
    setLabel(labRatio, "题目：-");
    if (progressStudy) progressStudy->setProgress(0);
    setLabel(labTimes, "用时：0:00");

    auto application = UIApplication::sharedApplication();
    application->setStatusBarOrientation(UIInterfaceOrientation::LandscapeRight, true);
    application->setStatusBarHidden(true);
    auto root = view();
    UIView::animateWithDuration(application->statusBarOrientationAnimationDuration(), [root] {
        root->setTransform(CGAffineTransform::rotation(M_PI / 2));
    });

    keyboardIsShow = false;
    // Cleared before the first page is built, because newPage looks here for an answer to restore.
    answerList_.clear();
    answer = nullptr;
    // The observers hold a weak pointer: the notification center does not keep the screen alive,
    // and a notification arriving after its end does nothing.
    std::weak_ptr<TopicViewController> weak = me();
    auto& center = NotificationCenter::defaultCenter();
    center.addObserver(this, Keyboard::kWillShow, nullptr, [weak](const Notification& n) {
        if (auto screen = weak.lock()) screen->keyboardWillShow(n);
    });
    center.addObserver(this, Keyboard::kWillHide, nullptr, [weak](const Notification& n) {
        if (auto screen = weak.lock()) screen->keyboardWillHide(n);
    });
    asyncLoadDate();
}

void TopicViewController::asyncLoadDate() {
    // Despite the method's name these steps run in line, and their order counts. The filter comes
    // first because presets, progress and strip all work on the filtered list, and presetsOn_ has
    // to be set before initScroll builds a page.
    setLabel(labTitleTips, titleLine());
    filterPaper();
    presetsOn_ = presetsOn();
    refleshMeterUI();
    initScroll();
}

std::string TopicViewController::titleLine() const {
    // For a paper titled "卷一" a review reads "卷一题目答案" and a replay "错题再战-卷一". finish compares the
    // label's text with the checkpoint title, so a change here can change how the answers are
    // sent.
    if (labtitleString_ == kReviewWord) return tPVCtitle_ + labtitleString_;
    if (labtitleString_ == kReplayWord) return labtitleString_ + "-" + tPVCtitle_;
    return tPVCtitle_;
}

void TopicViewController::filterPaper() {
    json handed = std::move(topicList_);
    // Emptied before the check below, so a hand-over that is not a list leaves a paper of no
    // questions.
    topicList_ = json::array();
    if (!handed.is_array()) return;
    for (auto& record : handed) {
        Topic topic;
        topic.loadWithDictionary(record);
        // Indexes elsewhere count the kept records, not the ones handed over: kinds 1, 13 and 4
        // leave two questions, and kind 4 has index 1.
        if (topic.QTYPE() >= 1 && topic.QTYPE() <= 12) topicList_.push_back(std::move(record));
    }
}

int TopicViewController::questionCount() const {
    return topicList_.is_array() ? static_cast<int>(topicList_.size()) : 0;
}

std::shared_ptr<Topic> TopicViewController::topicAt(int index) const {
    // An index outside the paper gives an empty topic rather than null, so callers can read its
    // kind without a check.
    auto topic = std::make_shared<Topic>();
    if (index >= 0 && index < questionCount()) topic->loadWithDictionary(topicList_[index]);
    return topic;
}

double TopicViewController::pageWidth() const {
    // The screen is shown on its side, so a page is as wide as the screen's bounds are high.
    return UIScreen::mainScreen()->bounds().size.height;
}

void TopicViewController::refleshMeterUI() {
    const int n = questionCount();
    // Whole-number division, guarded against an empty paper: the third of 7 questions gives 300 /
    // 7 = 42, and no questions give 100.
    const int percent = n == 0 ? 100 : (topicIndex_ + 1) * 100 / n;
    setLabel(labPercenTage, "进度：" + std::to_string(percent) + "%");
    setLabel(labRatio,
             "题目：" + std::to_string(n == 0 ? 0 : topicIndex_ + 1) + "/" + std::to_string(n));
    if (progressStudy) progressStudy->setProgress(percent / 100.0);
}

void TopicViewController::initScroll() {
    const int n = questionCount();
    // newPage adds its page to scrollContent, so the strip has to exist before the first page is
    // asked for.
    if (n == 0 || !scrollContent) return;
    // Set before the page is made, because placePage measures its position from stripIndex_.
    stripIndex_ = 0;
    currentTopicView_ = getContentView(0, topicAt(0));
    scrollContent->setContentSize(CGSizeMake(pageWidth() * std::min(n, kSlots), kPageHeight));
    scrollContent->setDelegate(me());
}

// The page factory.

std::shared_ptr<QuestionPage> TopicViewController::getContentView(
    int index, const std::shared_ptr<Topic>& topic) {
    auto kept = pages_.find(index);
    if (kept == pages_.end()) return newPage(index, topic);
    auto page = kept->second;
    const QuestionPageKind* kind = QuestionPages::find(topic->QTYPE());
    // A null entry is a question whose page could not be made; it is returned as it is, without
    // another load.
    if (!page || !kind || !kind->revisit) return page;
    // A revisit gets no preset answer, since handOverFor leaves that field empty and newPage alone
    // fills it.
    kind->revisit(*page, handOverFor(index, topic));
    return page;
}

std::shared_ptr<QuestionPage> TopicViewController::newPage(int index,
                                                           const std::shared_ptr<Topic>& topic) {
    const int qtype = topic->QTYPE();
    if (qtype < 1 || qtype > 12) return nullptr;
    const QuestionPageKind* kind = QuestionPages::find(qtype);
    setShown(taoBackgroundImageView, kind && kind->video);
    if (kind && kind->video) {
        // Remembered so that viewWillAppear keeps the clock hidden when the screen comes back.
        videoShown_ = true;
        setShown(labTimes, false);
        setShown(progressView, false);
    }
    // A kind whose page class is not there has no page: its index maps to nothing.
    auto page = kind ? loadPage(kind->className) : nullptr;
    // Stored even when null, so that getContentView finds the entry next time and does not load
    // again.
    pages_[index] = page;
    if (!page) return nullptr;
    PageHandOver handOver = handOverFor(index, topic);
    // Read for topicIndex_, not for the index passed in, so callers have to move topicIndex_
    // before they ask for a page.
    handOver.answer = presetAnswer();
    kind->update(*page, handOver);
    // Comes after the update and wins over a preset: the page holds the pupil's own answer back
    // until its layout pass.
    restoreAnswer(index, *page);
    placePage(index, *page);
    scrollContent->addSubview(page);
    return page;
}

PageHandOver TopicViewController::handOverFor(int index, const std::shared_ptr<Topic>& topic) {
    PageHandOver handOver;
    handOver.parent = me();
    handOver.topic = topic;
    handOver.index = index;
    handOver.count = questionCount();
    handOver.isTest = isTest_;
    handOver.isTestReveal = isTestReveal_;
    handOver.isStandardAnswerHidden = isStandardAnswerHidden_;
    handOver.bmid = bmid_;
    handOver.psid = psid_;
    handOver.state = state_;
    return handOver;
}

// Preset answers are on when the creator handed the first record's answer, and also when any
// record of the paper carries one of its own (a review opening on reading material).
bool TopicViewController::presetsOn() const {
    // An answer handed over is enough. Otherwise one of the two index strings has to be set, and
    // the first record with an answer that is not empty settles it.
    if (!questionAnswer_.empty()) return true;
    if (indexString_.empty() && indexStr_.empty()) return false;
    for (int i = 0; i < questionCount(); ++i) {
        auto preset = recordedAnswer(i);
        if (preset && !preset->empty()) return true;
    }
    return false;
}

std::optional<std::string> TopicViewController::presetAnswer() const {
    if (!presetsOn_) return std::nullopt;
    // Without an index string the one answer handed over is used whichever question is on show;
    // with one, the record of the current question is read.
    if (indexString_.empty() && indexStr_.empty()) return questionAnswer_;
    return recordedAnswer(topicIndex_);
}

std::optional<std::string> TopicViewController::recordedAnswer(int index) const {
    if (index < 0 || index >= questionCount()) return std::nullopt;
    // A set indexString_ selects the key "UANSWER"; otherwise "ANSWER" is read.
    const json* value =
        objectForKeyNotNull(topicList_[index], indexString_.empty() ? "ANSWER" : "UANSWER");
    if (!value) return std::nullopt;
    // A list (the letters of a multiple-choice answer) is handed over as its texts joined
    // with ",".
    if (value->is_array()) return QuestionPage::joinedList(*value);
    // A number is turned into its text, so 3 becomes "3"; objects, true and false count as no
    // answer.
    if (!(value->is_string() || value->is_number())) return std::nullopt;
    return value->is_string() ? value->get<std::string>() : Json::write(*value);
}

std::vector<std::shared_ptr<QuestionPage>> TopicViewController::contentViewList() const {
    // As long as the paper, with null where a page has not been made, could not be made or has
    // been dropped.
    std::vector<std::shared_ptr<QuestionPage>> list(static_cast<size_t>(questionCount()));
    for (const auto& [index, page] : pages_)
        if (index >= 0 && index < questionCount()) list[static_cast<size_t>(index)] = page;
    return list;
}

void TopicViewController::restoreAnswer(int index, QuestionPage& page) const {
    auto recorded = answerList_.find(index);
    if (recorded == answerList_.end()) return;
    // callBackResult stores 0 for wrong and 1 or 2 for right, so both of the latter restore as
    // right.
    page.restoreAnswer(recorded->second->content(), recorded->second->isCorrect() != 0);
}

// The strip. A paper of any length keeps its coordinates small: the question on show sits in
// the middle slot (the first or the last at the paper's ends), its neighbours beside it, and
// the strip is placed again around each question shown. A paper of up to three questions
// keeps every page in its own slot.

int TopicViewController::slotOf(int index) const {
    const int n = questionCount();
    // With ten questions, index 0 gets slot 0, index 9 slot 2 and those between slot 1; with
    // three, each index is its own slot.
    if (n <= kSlots) return index;
    if (index <= 0) return 0;
    return index >= n - 1 ? kSlots - 1 : 1;
}

double TopicViewController::offsetOf(int index) const {
    // Counts from the question the strip was last placed around. With pages 568 wide and the strip
    // around index 4 in slot 1, index 3 lies at 0, index 4 at 568 and index 5 at 1136.
    return pageWidth() * (slotOf(stripIndex_) + index - stripIndex_);
}

void TopicViewController::placePage(int index, QuestionPage& page) const {
    page.setFrame(CGRectMake(offsetOf(index), 0, pageWidth(), kPageHeight));
}

void TopicViewController::centreStrip() {
    // Has to change first, since offsetOf measures from it. Pages and scroll offset then shift by
    // the same amount, so the picture stays put: going from 4 to 5 in a long paper, page 5 and the
    // offset both move from 1136 to 568.
    stripIndex_ = topicIndex_;
    for (const auto& [index, page] : pages_)
        if (page) placePage(index, *page);
    if (scrollContent)
        scrollContent->setContentOffset(
            CGPoint{offsetOf(topicIndex_), scrollContent->contentOffset().y});
}

void TopicViewController::dropFarPages() {
    for (auto it = pages_.begin(); it != pages_.end();) {
        // The question on show and its direct neighbours stay. erase returns the next entry, so
        // the loop moves on by hand only when it keeps one.
        if (std::abs(it->first - topicIndex_) <= 1) {
            ++it;
            continue;
        }
        // The strip holds the page as a subview too, so erasing the map entry alone would leave it
        // there. A later visit builds it again and restores its answer from answerList_.
        if (it->second) it->second->removeFromSuperview();
        it = pages_.erase(it);
    }
}

// Paging: the strip moves to the page in the slot beside, then is placed again around it.

void TopicViewController::scrollToCurrent(const std::string& animation) {
    if (!scrollContent) return;
    UIView::beginAnimations(animation);
    UIView::setAnimationDuration(0.3);
    UIView::setAnimationCurve(UIViewAnimationCurve::EaseIn);
    // The target is still measured from the old stripIndex_, so this has to come before
    // centreStrip; otherwise the strip would be aimed at the wrong slot.
    scrollContent->setContentOffset(
        CGPoint{offsetOf(topicIndex_), scrollContent->contentOffset().y});
    UIView::commitAnimations();
    // Dropped before the strip is placed again, so that just the pages that stay are moved.
    dropFarPages();
    centreStrip();
}

void TopicViewController::showPrev() {
    // Done while the audio buttons and the player still belong to the page being left.
    DoTopicVioce1();
    stopPlayer();
    if (topicIndex_ <= 0) return;
    // Moved before the page is fetched, because the preset answer and the strip's offset both
    // follow topicIndex_.
    --topicIndex_;
    currentTopicView_ = getContentView(topicIndex_, topicAt(topicIndex_));
    scrollToCurrent("showPrev");
}

void TopicViewController::showNext() {
    // Taken on entry, before the keyboard and the media are closed; it is used only if this turns
    // out to be the last question.
    const std::string finishingTime =
        DateFormatter::format(WallClock::now(), "yyyy-MM-dd HH:mm:ss");
    CloseKeyboard();
    DoTopicVioce1();
    stopPlayer();
    if (topicIndex_ < questionCount() - 1) {
        ++topicIndex_;
        currentTopicView_ = getContentView(topicIndex_, topicAt(topicIndex_));
        scrollToCurrent("showNext");
        return;
    }
    finish(finishingTime);
}

void TopicViewController::scrollViewDidScroll(const std::shared_ptr<UIScrollView>&) {
    refleshMeterUI();
}

void TopicViewController::scrollViewDidEndDecelerating(const std::shared_ptr<UIScrollView>& strip) {
    // Other scroll views are ignored, and a width of zero would make the division below
    // meaningless.
    if (!strip || strip != scrollContent || pageWidth() <= 0) return;
    // Turns the resting offset back into a question index. With the strip around index 4 in slot
    // 1, an offset of 1136 at a width of 568 is slot 2, so 4 - 1 + 2 = 5.
    const int page = stripIndex_ - slotOf(stripIndex_) +
                     static_cast<int>(std::lround(strip->contentOffset().x / pageWidth()));
    // The strip is already there, so the progress follows the new question here.
    if (page > topicIndex_ && currentPageOffers("btnNext")) {
        // Goes the same way as a tap on Next, so a drag moves one question at a time and also
        // closes the keyboard and stops the media.
        showNext();
        return refleshMeterUI();
    }
    if (page < topicIndex_ && currentPageOffers("btnPrev")) {
        showPrev();
        return refleshMeterUI();
    }
    // Where the page's button would not go (an unanswered question in a test), the strip
    // returns to the question on show.
    strip->setContentOffset({offsetOf(topicIndex_), strip->contentOffset().y}, true);
}

// Whether the page on show has the button up and usable, as a pupil would find it.
bool TopicViewController::currentPageOffers(const std::string& outlet) const {
    // Walks the page's views with a stack of its own. A hidden view is skipped with all it
    // contains, so a button inside a hidden panel counts as not offered; without a page the answer
    // is false.
    std::vector<UIView*> views;
    if (currentTopicView_) views.push_back(currentTopicView_.get());
    while (!views.empty()) {
        UIView* view = views.back();
        views.pop_back();
        if (view->isHidden()) continue;
        auto* button = dynamic_cast<UIButton*>(view);
        if (button && view->outletName() == outlet) return button->isEnabled();
        for (const auto& child : view->subviews()) views.push_back(child.get());
    }
    return false;
}

void TopicViewController::callBackResult(bool correct, const std::string& myAnswer, int index) {
    if (index < 0 || index >= questionCount()) return;
    const bool earlier = answerList_.count(index) > 0;
    // Wrong is 0, right at the first report is 1, and right after any earlier report is 2. Wrong
    // and then right thus gives 0, then 2.
    const int code = !correct ? 0 : earlier ? 2 : 1;
    answer = Answer::init(topicList_[index], index, myAnswer, code);
    // Replaces the earlier record, so a question is sent once, with its latest answer.
    answerList_[index] = answer;
}

// The clock.

void TopicViewController::viewWillAppear(bool animated) {
    FLViewController::viewWillAppear(animated);
    // The time starts from zero at each appearance, and the old timer is stopped first so that two
    // never count together.
    myTime_ = 0;
    stopClock();
    // A review shows no clock and starts no timer, so myTime_ stays 0.
    if (labtitleString_ == kReviewWord) {
        setShown(labTimes, false);
        return;
    }
    setShown(labTimes, !videoShown_);
    startClock();
}

void TopicViewController::viewDidAppear(bool animated) {
    FLViewController::viewDidAppear(animated);
    UsageStatistics::shared().beginPage(kPageName);
}

void TopicViewController::viewWillDisappear(bool animated) {
    FLViewController::viewWillDisappear(animated);
    StopTopicVioce();
    stopClock();
    view()->setTransform(CGAffineTransform::identity());
    // The screens that follow are upright ones: the keyboard and the picture turn back with
    // the status bar.
    UIApplication::sharedApplication()->setStatusBarOrientation(UIInterfaceOrientation::Portrait);
}

void TopicViewController::viewDidDisappear(bool animated) {
    FLViewController::viewDidDisappear(animated);
    UsageStatistics::shared().endPage(kPageName);
}

bool TopicViewController::shouldAutorotateToInterfaceOrientation(
    UIInterfaceOrientation orientation) {
    return orientation == UIInterfaceOrientation::LandscapeLeft;
}

void TopicViewController::startClock() {
    std::weak_ptr<TopicViewController> weak = me();
    // The repeating timer holds the screen weakly, so a running clock does not keep it alive.
    timerTopic = Timer::scheduled(1.0, true, [weak](Timer&) {
        if (auto screen = weak.lock()) screen->freeTime();
    });
}

void TopicViewController::stopClock() {
    if (timerTopic) timerTopic->invalidate();
    timerTopic = nullptr;
}

void TopicViewController::freeTime() {
    ++myTime_;
    // Counts timer ticks: 65 shows as "1:05", and minutes do not roll over into hours, so 3725
    // shows as "62:05".
    const int minutes = myTime_ / 60;
    const int seconds = myTime_ % 60;
    setLabel(labTimes, "用时：" + std::to_string(minutes) + ":" + (seconds <= 9 ? "0" : "") +
                           std::to_string(seconds));
}

// Audio buttons: the screen plays nothing, it switches the current page's two buttons.

void TopicViewController::setTopicVioce(const std::string& name, const std::string&,
                                        const std::shared_ptr<UIButton>& pause,
                                        const std::shared_ptr<UIButton>& start) {
    listenStr = name;
    // Kept so that later play and stop calls switch the buttons of the page that announced itself
    // last.
    btnPauseTopicVoice = pause;
    btnStartTopicVoice = start;
    setShown(btnStartTopicVoice, true);
    setShown(btnPauseTopicVoice, false);
}

void TopicViewController::DoTopicVioce() {
    PlayTopicVioce();
}

void TopicViewController::DoTopicVioce1() {
    StopTopicVioce();
}

void TopicViewController::PlayTopicVioce() {
    setShown(btnPauseTopicVoice, true);
    setShown(btnStartTopicVoice, false);
}

void TopicViewController::StopTopicVioce() {
    setShown(btnPauseTopicVoice, false);
    setShown(btnStartTopicVoice, true);
}

// Video.

void TopicViewController::playVideo(const std::string& url) {
    auto player = std::make_shared<MoviePlayerController>(url);
    auto preview = currentTopicView_ ? currentTopicView_->videoPreview() : nullptr;
    auto holder = currentTopicView_ ? currentTopicView_->videoContent() : nullptr;
    // Returns before anything is registered, so a page without a place for video leaves no
    // observer behind.
    if (!preview || !holder) return;
    std::weak_ptr<TopicViewController> weak = me();
    // Registered for this player alone, so another player's end does not call it.
    NotificationCenter::defaultCenter().addObserver(
        this, MoviePlayerController::playbackDidFinishNotification, player.get(),
        [weak](const Notification& n) {
            if (auto screen = weak.lock()) screen->movieFinishedCallback(n);
        });
    // The player takes the preview's frame inside the holder and so covers the preview.
    player->view()->setFrame(preview->frame());
    holder->addSubview(player->view());
    player->setShouldAutoplay(false);
    player->setFullscreen(false);
    player->setControlStyle(MovieControlStyle::Embedded);
    player->setAllowsAirPlay(false);
    player->prepareToPlay();
    player->play();
    // Keeps the player alive after this method returns and lets stopPlayer reach it.
    controller_ = player;
}

void TopicViewController::movieFinishedCallback(const Notification& notification) {
    NotificationCenter::defaultCenter().removeObserver(
        this, MoviePlayerController::playbackDidFinishNotification, notification.object);
    // The observer is removed whichever player ended, but the end of a player that has since been
    // replaced must not stop the current one.
    if (!controller_ || controller_.get() != notification.object) return;
    controller_->stop();
    controller_->setFullscreen(false, true);
    controller_->view()->removeFromSuperview();
}

void TopicViewController::stopPlayer() {
    if (controller_) controller_->stop();
}

// The keyboard.

void TopicViewController::keyboardWillShow(const Notification& notification) {
    keyboardIsShow = true;
    if (!scrollBody) return;
    const double lift = keyboardLift(Keyboard::endFrame(notification.userInfo).size.height);
    auto body = scrollBody;
    // The lambda captures locals by reference, so it relies on being run before this call returns.
    UIView::animateWithDuration(Keyboard::duration(notification.userInfo), [&] {
        body->setFrame(bodyFrame(-lift));
        body->setScrollEnabled(false);
    });
    body->setContentSize(CGSizeMake(bodyFrame(0).size.width, 460));
    // The keyboard can announce itself again while it is up; removing the old recognizer first
    // keeps a single one on the body.
    if (tap) body->removeGestureRecognizer(tap.get());
    tap = std::make_shared<UITapGestureRecognizer>();
    tap->addTarget(me(), &TopicViewController::tapGuesture);
    body->addGestureRecognizer(tap);
}

// The body rises only as far as the field being edited needs to clear the keyboard, so that
// the question's first line stays below the header wherever it can.
double TopicViewController::keyboardLift(double keyboardHeight) {
    constexpr double kGap = 6;
    auto edited = std::dynamic_pointer_cast<UIView>(UIResponder::currentFirstResponder());
    auto root = view();
    // No lift when nothing is being edited, or when textInput has the focus, which dropKeyboard
    // gives it for a moment.
    if (!edited || edited == textInput || !root) return 0;
    const CGRect field = edited->convertRectToView(edited->bounds(), root.get());
    const double keyboardTop = root->bounds().size.height - keyboardHeight;
    // In a root 320 high with a keyboard of 162, the keyboard's top is at 158. A field ending at
    // 200 needs 200 + 6 - 158 = 48; one ending at 100 gives a negative value and so 0.
    return std::max(0.0, field.maxY() + kGap - keyboardTop);
}

// The body spans the screen's width as shown (the long side in landscape), so that every
// page of the strip stays within it and takes touches.
CGRect TopicViewController::bodyFrame(double y) {
    return CGRectMake(0, y, view()->bounds().size.width, 460);
}

void TopicViewController::keyboardWillHide(const Notification&) {
    // Reached both from the notification and from a tap on the body. The notification's content is
    // not read, which is why the tap can pass an empty one.
    keyboardIsShow = false;
    if (scrollBody) {
        auto body = scrollBody;
        UIView::animateWithDuration(0.2, [&] {
            body->setScrollEnabled(true);
            body->setFrame(bodyFrame(0));
        });
        if (tap) body->removeGestureRecognizer(tap.get());
    }
    tap = nullptr;
    dropKeyboard();
}

void TopicViewController::tapGuesture(const id&) {
    keyboardWillHide(Notification{});
}

void TopicViewController::CloseKeyboard() {
    // Puts the body back at once, without the animation of keyboardWillHide, before the page
    // changes.
    if (!keyboardIsShow) return;
    if (scrollBody) {
        scrollBody->setScrollEnabled(true);
        scrollBody->setFrame(bodyFrame(0));
    }
    dropKeyboard();
}

void TopicViewController::dropKeyboard() {
    // Once the keyboard is on its way out, taking the focus would only call it back.
    if (!textInput || !Keyboard::isShown()) return;
    // Taking the focus takes it from whichever field had it, and giving it up then closes the
    // keyboard, so the screen need not know the page's fields.
    textInput->becomeFirstResponder();
    textInput->resignFirstResponder();
}

void TopicViewController::backBtn(const id&) {
    DoTopicVioce1();
    stopPlayer();
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

// The online video and downloads.

void TopicViewController::getRemote() {
    if (topicIndex_ < 0 || topicIndex_ >= questionCount()) return;
    // The tag comes back in loaded, which plays the address found in the reply.
    Api::init(me(), "remote")->vod(textForKey(topicList_[topicIndex_], "EQID"), "remote");
}

void TopicViewController::success() {
    if (auto video = std::dynamic_pointer_cast<ContentVideoView>(currentTopicView_))
        video->refreshButton();
}

// A failed request for the online video shows nothing.
void TopicViewController::fail() {}

void TopicViewController::openFailed() {
    std::make_shared<UIAlertView>("", "音频读取失败！", nullptr, "关闭")->show();
}

// The finish.

void TopicViewController::finish(const std::string& finishingTime) {
    stopClock();
    if (answerList_.empty()) return;
    // The title on show decides the form of the submission and the request that carries it.
    const bool checkpoint = labTitleTips && labTitleTips->text() == kCheckpointTitle;
    const std::string result = submissionList(checkpoint);
    if (!isTopicList_) return;
    if (checkpoint) {
        // Sent once: the submit control waits while the answers are on their way and stays
        // off once they were taken.
        if (checkpoint_ != Checkpoint::Open) return;
        // Set before the request goes out, so another tap meanwhile is turned away. loaded moves
        // it on to Taken; error puts it back to Open.
        checkpoint_ = Checkpoint::Sending;
        setSubmitEnabled(false);
        Api::init(me(), "st")->studySaveStResult(bmid_, result, "2");
        return;
    }
    showLoding();
    const std::string userid = AppDelegate::shared()->qw_userid();
    const std::string utime = std::to_string(myTime_);
    // A first attempt sends its finishing time under the tag "sj"; a later one sends the sequence
    // id under "CTZZsj". The tags lead to different score requests in loaded.
    if (isFirstOrNot_) {
        Api::init(me(), "sj")
            ->qw_studySaveSjResult(bmid_, psid_, result, pid_, "1", utime, finishingTime, userid);
        return;
    }
    Api::init(me(), "CTZZsj")
        ->qw_studySaveCTZZSjResult(bmid_, psid_, result, pid_, "1", utime, seqid_, userid);
}

std::string TopicViewController::submissionList(bool checkpoint) const {
    json list = json::array();
    // Holds the answered questions alone; skipped ones have no entry. Outside a checkpoint the
    // records are written with the paper's id.
    for (const auto& [index, recorded] : answerList_)
        list.push_back(checkpoint ? recorded->toDict() : recorded->toDict(pid_));
    return Json::write(list);
}

void TopicViewController::loaded(const json& payload, const std::string& tag) {
    // Closed for every reply; the two branches that ask for the score open it again for the second
    // request.
    closeLoding();
    const std::string userid = AppDelegate::shared()->qw_userid();
    if (tag == "sj") {
        const json* attempt = objectForKeyNotNull(payload, "SJResult");
        // The replay path and the score hand-over use this id; it becomes empty when the reply has
        // no result object.
        seqid_ = attempt ? textForKey(*attempt, "SEQID") : std::string();
        showLoding();
        Api::init(me(), "result")->qw_getPaperScoreByPidAfterTest(pid_, userid);
    } else if (tag == "CTZZsj") {
        showLoding();
        Api::init(me(), "ctzzresult")->qw_getPaperScoreByPidAfterTest(pid_, seqid_, userid);
    } else if (tag == "result") {
        showScore(payload, true);
    } else if (tag == "ctzzresult") {
        showScore(payload, false);
    } else if (tag == "remote") {
        playVideo(textForKey(payload, "url"));
    } else if (tag == "st") {
        // finish sends only from Open, so after this the answers cannot be sent a second time.
        checkpoint_ = Checkpoint::Taken;
        showMessage(kCheckpointTaken, 100);
    }
}

void TopicViewController::setSubmitEnabled(bool enabled) {
    if (currentTopicView_ && currentTopicView_->btnNext)
        currentTopicView_->btnNext->setEnabled(enabled);
}

void TopicViewController::showScore(const json& payload, bool afterFirstAttempt) {
    const json* list = objectForKeyNotNull(payload, "CHGPaperScoreAfterTest");
    // A reply without a score record opens no screen.
    if (!list || !list->is_array() || list->empty()) return;
    const json& record = (*list)[0];
    const bool wrongAnswers = intForKey(record, "ERRORCOUNT") != 0;
    // No wrong answers lead to the result screen on both paths. Otherwise the first-attempt path
    // leads to the refight screen, or to the result screen if isFirstOrNot_ is off, and the replay
    // path leads to the CTZZ screen. The points report goes out just before the refight screen.
    if (!wrongAnswers) {
        pushResult(record);
    } else if (afterFirstAttempt) {
        if (isFirstOrNot_) {
            AfterDoingtestSendIntegrationToTeacher();
            pushRefight(record);
        } else {
            pushResult(record);
        }
    } else {
        pushCTZZ(record);
    }
}

void TopicViewController::pushResult(const json& record) {
    pushScoreScreen("QWJ_Result_ViewController", record);
}

void TopicViewController::pushRefight(const json& record) {
    pushScoreScreen("QWJ_Refight_ViewController", record);
}

void TopicViewController::pushCTZZ(const json& record) {
    pushScoreScreen("QWJ_CTZZViewController", record);
}

// The score screens sit above this subsystem: made by class name and handed the score through
// their receiving interface.
void TopicViewController::pushScoreScreen(const std::string& className, const json& record) {
    auto screen = std::dynamic_pointer_cast<FLViewController>(InterfaceOwners::make(className));
    auto receiver = std::dynamic_pointer_cast<ScoreHandOver::Receiver>(screen);
    // Both have to be there: a class name that makes nothing, or a screen that cannot receive a
    // score, ends here with nothing pushed.
    if (!screen || !receiver) return;
    screen->initWithNibName(className);
    // Handed over before the push, so the score is there when the screen comes up.
    receiver->takeScore({bmid_, psid_, seqid_, pid_, tPVCtitle_, record});
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

void TopicViewController::error(const std::string& message) {
    closeLoding();
    showMessage(message, 100);
    // Only a checkpoint submission on its way is opened again for another try; an error at any
    // other time leaves the state and the button alone.
    if (checkpoint_ != Checkpoint::Sending) return;
    checkpoint_ = Checkpoint::Open;
    setSubmitEnabled(true);
}

// The points report.

void TopicViewController::AfterDoingtestSendIntegrationToTeacher() {
    const Settings& settings = Settings::shared();
    const std::string& root = AppDelegate::shared()->isFreeCharge() > 0
                                  ? settings.pointsServiceFreeChargeRoot
                                  : settings.pointsServiceRoot;
    HttpFields fields = {
        {"method", "B_Intergral_InterfTwo"},
        {"src", "10"},
        {"intergralid", "24"},
        {"userid", UserDefaults::standard().string("UserID").value_or("")},
    };
    std::weak_ptr<TopicViewController> weak = me();
    // The callbacks are made before postForm returns the task, so they share this holder, which is
    // filled afterwards. It is weak inside, so a callback does not keep its own task alive.
    auto sent = std::make_shared<std::weak_ptr<HttpTask>>();
    HttpClient client("", HttpClient::jsonFormPostOptions());
    Jifenrequest_ = client.postForm(
        root, fields,
        [weak, sent](const HttpResponse& response) {
            auto screen = weak.lock();
            if (screen) screen->pointsAnswered(sent->lock(), response.parsed.get());
        },
        [weak, sent](const HttpResponse&) {
            if (auto screen = weak.lock()) screen->pointsFailed(sent->lock());
        });
    *sent = Jifenrequest_;
}

void TopicViewController::pointsAnswered(const std::shared_ptr<HttpTask>& task,
                                         const json* answer) {
    // Only the reply to the latest request is taken; an earlier one, or one whose task is gone, is
    // dropped.
    if (!task || task != Jifenrequest_) return;
    // The answer's "reCode" is read and changes nothing.
    if (answer) (void)intForKey(*answer, "reCode");
}

void TopicViewController::pointsFailed(const std::shared_ptr<HttpTask>&) {
    showMessage("网络连接有误，请稍后重试！", 100);
}
