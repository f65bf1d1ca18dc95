/*
 * Asks the service for the activities, fetches their pictures and builds a paging strip that turns
 * on a timer. Control moves by callbacks: LookIsHaveActivity leads to requestFinished, then
 * displayActivity, then pictureArrived or pictureDone for each picture, and the last of these
 * calls build. The fetched entries, the slide tags and the tap handler refer to records by their
 * index in activityArray_, so that array must not be reordered or shortened once fetching has
 * begun. Callbacks hold the banner weakly, so an answer that outlives it does nothing.
 */
#include "challenge/ActivityBanner.h"

#include <algorithm>
#include <cctype>

#include "app/AppDelegate.h"
#include "app/FLViewController.h"
#include "app/Settings.h"
#include "challenge/HDViewController.h"
#include "platform/foundation/Timer.h"
#include "platform/net/HttpClient.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIPageControl.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITapGestureRecognizer.h"
#include "util/DictionaryUtility.h"

namespace {

constexpr double kMessageOffset = 100;

// Pictures come only from web addresses.
bool webAddress(const std::string& address) {
    std::string head = address.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return head.starts_with("http://") || head.starts_with("https://");
}

// {"response":{"RESULT":[{"activities":[[records…]]}]}}; anything else is no list.
json recordsOf(json& answer) {
    // Each level is checked before the next is entered, and a missing or empty one ends in an
    // empty array. Only the first RESULT entry and its first activities list are read.
    json* response = objectForKeyNotNull(answer, "response");
    json* result = response ? objectForKeyNotNull(*response, "RESULT") : nullptr;
    if (!result || !result->is_array() || result->empty()) return json::array();
    json* activities = objectForKeyNotNull((*result)[0], "activities");
    if (!activities || !activities->is_array() || activities->empty()) return json::array();
    json& records = (*activities)[0];
    return records.is_array() ? std::move(records) : json::array();
}

bool anyCleared(const json& records) {
    return std::any_of(records.begin(), records.end(),
                       [](const json& r) { return intForKey(r, "IS_APPLECHECK") > 0; });
}

CGRect slideFrame(double x) {
    return CGRectMake(x, 0, ActivityBanner::kSlideWidth, ActivityBanner::kSlideHeight);
}

}  // namespace

ActivityBanner::ActivityBanner(const std::shared_ptr<FLViewController>& screen,
                               std::function<void()> openNicknameChange)
    : screen_(screen), openNicknameChange_(std::move(openNicknameChange)) {}

// The strip turns only as long as its screen is there.
ActivityBanner::~ActivityBanner() {
    if (timer_) timer_->invalidate();
}

std::string ActivityBanner::listAddress() {
    auto session = AppDelegate::shared();
    const Settings& settings = Settings::shared();
    bool free = session && session->isFreeTraffic() > 0;
    return (free ? settings.freeTrafficServiceRoot : settings.primaryServiceRoot) + "activity.php";
}

std::optional<json> ActivityBanner::readAnswer(const std::string& body) {
    // A body that does not parse still gives a result, with no records and cleared false, so
    // requestFinished treats it like an empty list.
    auto answer = Json::parse(body);
    json records = answer ? recordsOf(*answer) : json::array();
    json kept = json::object();
    // Must come before the move on the next line; swapped, the test would run on a moved-from
    // value.
    kept["cleared"] = anyCleared(records);
    kept["records"] = std::move(records);
    return kept;
}

void ActivityBanner::LookIsHaveActivity() {
    std::weak_ptr<ActivityBanner> weak = self<ActivityBanner>();
    HttpClient client("", HttpClient::jsonFormPostOptions(&ActivityBanner::readAnswer));
    request_ = client.postForm(
        listAddress(), {{"method", "getActivity_chg"}, {"PAGE", "1"}, {"LIMIT", "10"}},
        [weak](const HttpResponse& response) {
            if (auto banner = weak.lock()) banner->requestFinished(response);
        },
        [weak](const HttpResponse& response) {
            if (auto banner = weak.lock()) banner->requestFailed(response);
        });
    if (auto screen = screen_.lock()) screen->showLoding();
}

void ActivityBanner::requestFinished(const HttpResponse& response) {
    request_.reset();
    if (auto screen = screen_.lock()) screen->closeLoding();
    // Only the first answer counts: a later one would replace activityArray_ while slide tags
    // still index into the old records.
    if (answered_) return;
    answered_ = true;
    json* kept = response.parsed.get();
    // Only the records are moved out; "cleared" stays behind for the next line. The list is kept
    // even when no record is cleared, but then no pictures are fetched and no strip appears.
    activityArray_ = kept ? std::move((*kept)["records"]) : json::array();
    if (!activityArray_.empty() && kept && (*kept)["cleared"] == true) displayActivity();
}

void ActivityBanner::requestFailed(const HttpResponse&) {
    request_.reset();
    auto screen = screen_.lock();
    if (!screen) return;
    screen->closeLoding();
    screen->showMessage("数据请求失败", kMessageOffset);
}

void ActivityBanner::displayActivity() {
    fetched_.clear();
    pictureRequests_.clear();
    // Each entry remembers its record's index: of records 0, 1 and 2 where 1 has no PHOTOURL, slot
    // 0 holds record 0 and slot 1 holds record 2.
    for (std::size_t i = 0; i < activityArray_.size(); ++i) {
        const json* photo = objectForKeyNotNull(activityArray_[i], "PHOTOURL");
        if (!photo) continue;
        fetched_.push_back({i, nullptr});
    }
    // Counted in full before the loop below, as a refused address calls pictureDone at once. With
    // two slots and the first refused, the count goes from 2 to 1 and the strip waits for the
    // second picture; counting while sending would reach 0 too early.
    pending_ = fetched_.size();
    if (pending_ == 0) return;
    std::weak_ptr<ActivityBanner> weak = self<ActivityBanner>();
    HttpClient client("");
    for (std::size_t slot = 0; slot < fetched_.size(); ++slot) {
        std::string address = textForKey(activityArray_[fetched_[slot].record], "PHOTOURL");
        if (!webAddress(address)) {
            pictureDone();
            continue;
        }
        pictureRequests_.push_back(client.get(
            address,
            [weak, slot](const HttpResponse& response) {
                if (auto banner = weak.lock()) banner->pictureArrived(slot, response.body);
            },
            [weak](const HttpResponse&) {
                if (auto banner = weak.lock()) banner->pictureDone();
            }));
    }
}

// A picture over the codec's caps, or one that does not decode, gives no slide.
void ActivityBanner::pictureArrived(std::size_t slot, const std::string& data) {
    // The slot ties the picture to its record whatever order the answers arrive in. A null image
    // stays in the slot and build leaves it out, yet the count still goes down.
    if (slot < fetched_.size()) fetched_[slot].image = UIImage::imageWithData(data);
    pictureDone();
}

void ActivityBanner::pictureDone() {
    // The zero test comes first because pending_ is unsigned and a decrement from 0 would wrap.
    // Only the call that brings the count from 1 to 0 goes on to build.
    if (pending_ == 0 || --pending_ > 0) return;
    pictureRequests_.clear();
    build();
}

void ActivityBanner::build() {
    std::vector<Slide> slides;
    for (const Slide& slide : fetched_)
        if (slide.image) slides.push_back(slide);
    auto screen = screen_.lock();
    // An existing huodongbackView_ means the strip already stands, so a second run adds nothing.
    if (slides.empty() || !screen || huodongbackView_) return;
    slideImages_.clear();
    for (const Slide& slide : slides) slideImages_.push_back(slide.image);
    const double n = static_cast<double>(slides.size());
    startTimer();

    huodongbackView_ = std::make_shared<UIView>(CGRectMake(0, 2, kSlideWidth, kSlideHeight));
    huodongbackView_->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
    screen->view()->addSubview(huodongbackView_);

    scrollView_ = std::make_shared<UIScrollView>(slideFrame(0));
    // Named for the automation, as the members are.
    scrollView_->setOutletName("scrollView");
    scrollView_->setPagingEnabled(true);
    scrollView_->setBounces(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setUserInteractionEnabled(true);
    huodongbackView_->addSubview(scrollView_);

    pageControl_ = std::make_shared<UIPageControl>(CGRectMake(100, 35, 100, 20));
    pageControl_->setOutletName("pageControl");
    pageControl_->setCurrentPageIndicatorTintColor(UIColor::redColor());
    pageControl_->setPageIndicatorTintColor(UIColor::blackColor());
    pageControl_->setNumberOfPages(static_cast<int>(slides.size()));
    pageControl_->setCurrentPage(0);
    pageControl_->addTarget(self<ActivityBanner>(), &ActivityBanner::turnPage,
                            UIControlEvents::ValueChanged);
    huodongbackView_->addSubview(pageControl_);

    // Lays out n + 2 frames. For three slides, a copy of the last picture sits at 0, the slides at
    // 320, 640 and 960, and a copy of the first at 1280, in a content width of 1600. scrollView_
    // must exist by now, as both helpers add to it.
    for (std::size_t i = 0; i < slides.size(); ++i) addSlide(i, slides[i]);
    addEndCopy(slides.back().image, 0);
    addEndCopy(slides.front().image, kSlideWidth * (n + 1));
    scrollView_->setContentSize({kSlideWidth * n + 2 * kSlideWidth, kSlideHeight});
    scrollView_->setContentOffset({0, 0});
    scrollView_->scrollRectToVisible(slideFrame(kSlideWidth), false);
}

// Kept as the list asks: one second per record, slides or not. The timer holds the banner
// weakly, so it never keeps the screen.
void ActivityBanner::startTimer() {
    std::weak_ptr<ActivityBanner> weak = self<ActivityBanner>();
    // Three records give a turn every three seconds. The interval is above 0 here, as build has
    // found at least one slide and each slide comes from a record.
    timer_ = Timer::scheduled(static_cast<double>(activityArray_.size()), true, [weak](Timer& t) {
        auto banner = weak.lock();
        if (!banner || banner->screen_.expired()) {
            t.invalidate();
            return;
        }
        banner->runTimePage();
    });
}

void ActivityBanner::addSlide(std::size_t index, const Slide& slide) {
    auto view = std::make_shared<UIImageView>(slide.image);
    view->setFrame(slideFrame(kSlideWidth * static_cast<double>(index + 1)));
    view->setUserInteractionEnabled(true);
    // The tag is the record's index, not the slide's, and EnterTheActivity looks the record up by
    // it. When record 1 of three has no picture, the second slide sits at x 640 with tag 2.
    view->setTag(static_cast<int>(slide.record));
    scrollView_->addSubview(view);
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->addTarget(self<ActivityBanner>(), &ActivityBanner::EnterTheActivity);
    view->addGestureRecognizer(tap);
    const json& record = activityArray_[slide.record];
    // The caption needs both IS_SHOW and JOINNUM above 0; otherwise the slide is complete here,
    // tap included.
    if (intForKey(record, "IS_SHOW") <= 0 || intForKey(record, "JOINNUM") <= 0) return;
    // At the slide's top, where the page dots and the strip's edge leave it whole.
    auto caption = std::make_shared<UILabel>(CGRectMake(10, 4, 250, 20));
    caption->setFont(UIFont::boldSystemFontOfSize(14));
    caption->setText(textForKey(record, "CONTENTSHOW"));
    caption->setTextAlignment(NSTextAlignment::Center);
    caption->setTextColor(UIColor::colorWithRed(205 / 255.0, 31 / 255.0, 76 / 255.0, 1));
    // A light band under the red, which a picture of any colour would swallow.
    caption->setBackgroundColor(UIColor::colorWithWhite(1, 0.95));
    caption->layer().cornerRadius = 4;
    view->addSubview(caption);
}

void ActivityBanner::addEndCopy(const std::shared_ptr<UIImage>& image, double x) {
    auto view = std::make_shared<UIImageView>(image);
    view->setFrame(slideFrame(x));
    scrollView_->addSubview(view);
}

void ActivityBanner::runTimePage() {
    if (!pageControl_) return;
    int pages = pageControl_->numberOfPages();
    int next = pageControl_->currentPage() + 1;
    // Wraps to the start: with three pages, page 2 gives 3, which is above 2, so 0 comes next.
    if (next > pages - 1) next = 0;
    pageControl_->setCurrentPage(next);
    turnPage();
}

void ActivityBanner::turnPage() {
    if (!pageControl_ || !scrollView_) return;
    // Page 2 scrolls to 320 * 2 + 320 = 960, the extra width stepping over the leading copy. The
    // dots and the timer both come through here.
    double page = pageControl_->currentPage();
    scrollView_->scrollRectToVisible(slideFrame(kSlideWidth * page + kSlideWidth), false);
}

void ActivityBanner::EnterTheActivity(const id& sender) {
    auto tap = std::dynamic_pointer_cast<UIGestureRecognizer>(sender);
    if (!tap || !tap->view()) return;
    int index = tap->view()->tag();
    if (index < 0 || static_cast<std::size_t>(index) >= activityArray_.size()) return;
    const json& record = activityArray_[static_cast<std::size_t>(index)];
    auto screen = screen_.lock();
    if (!screen) return;
    // FLAG is tested before IS_START, so a flagged activity leads to the nickname change even if
    // it has not started, and its page is not opened.
    if (intForKey(record, "FLAG") != 0) {
        if (openNicknameChange_) openNicknameChange_();
        return;
    }
    if (intForKey(record, "IS_START") == 0) {
        screen->showMessage(textForKey(record, "ANAME") + "尚未开始", kMessageOffset);
        return;
    }
    auto page = std::make_shared<HDViewController>();
    page->initWithNibName("HDViewController");
    page->setHDdict(record);
    if (auto navigation = screen->navigationController())
        navigation->pushViewController(page, true);
}
