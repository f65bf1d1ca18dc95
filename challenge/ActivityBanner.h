#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/uikit/NSObject.h"

class FLViewController;
class HttpTask;
class Timer;
class UIImage;
class UIPageControl;
class UIScrollView;
class UIView;
struct HttpResponse;

// The home screen's strip of activity pictures: asks the activity list, fetches the pictures
// of the activities that have one, builds a paging strip with page dots that turns by itself,
// and acts on a tap by the tapped slide's record. The screen owns it; it holds the screen
// weakly, and its timer stops with it.
class ActivityBanner : public NSObject {
  public:
    static constexpr double kSlideWidth = 320;
    static constexpr double kSlideHeight = 50;

    // The screen the strip sits on, and what an activity that asks for it opens.
    ActivityBanner(const std::shared_ptr<FLViewController>& screen,
                   std::function<void()> openNicknameChange);
    ~ActivityBanner() override;

    // Sends the activity-list request; once per screen.
    void LookIsHaveActivity();
    // What the network thread keeps of a list answer: {"records": [...], "cleared": bool}.
    static std::optional<json> readAnswer(const std::string& body);
    // The request's outcomes.
    void requestFinished(const HttpResponse& response);
    void requestFailed(const HttpResponse& response);
    // Fetches the pictures, then builds the strip from them.
    void displayActivity();
    void runTimePage();
    void turnPage();
    // A slide's tap recognizer sends it.
    void EnterTheActivity(const id& sender);

    const std::shared_ptr<HttpTask>& request() const { return request_; }
    const json& ActivityArray() const { return activityArray_; }
    const std::vector<std::shared_ptr<UIImage>>& slideImages() const { return slideImages_; }
    const std::shared_ptr<UIView>& huodongbackView() const { return huodongbackView_; }
    const std::shared_ptr<UIScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<UIPageControl>& pageControl() const { return pageControl_; }
    const std::shared_ptr<Timer>& timer() const { return timer_; }

  private:
    struct Slide {
        std::size_t record;
        std::shared_ptr<UIImage> image;
    };

    static std::string listAddress();
    void pictureArrived(std::size_t slot, const std::string& data);
    void pictureDone();
    void build();
    void startTimer();
    void addSlide(std::size_t index, const Slide& slide);
    void addEndCopy(const std::shared_ptr<UIImage>& image, double x);

    std::weak_ptr<FLViewController> screen_;
    std::function<void()> openNicknameChange_;
    std::shared_ptr<HttpTask> request_;
    json activityArray_ = json::array();
    std::vector<std::shared_ptr<HttpTask>> pictureRequests_;
    // One entry per record with a picture, in record order; an empty image gives no slide.
    std::vector<Slide> fetched_;
    std::size_t pending_ = 0;
    bool answered_ = false;
    std::vector<std::shared_ptr<UIImage>> slideImages_;
    std::shared_ptr<UIView> huodongbackView_;
    std::shared_ptr<UIScrollView> scrollView_;
    std::shared_ptr<UIPageControl> pageControl_;
    std::shared_ptr<Timer> timer_;
};
