#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/NSObject.h"
#include "platform/uikit/UIView.h"

// The framework's values.
enum class MovieControlStyle { None = 0, Embedded = 1, Fullscreen = 2, Default = 3 };
enum class MoviePlaybackState { Stopped, Playing, Paused };
enum class MovieFinishReason { PlaybackEnded = 0, PlaybackError = 1, UserExited = 2 };

// An embedded movie player. Nothing is decoded: the player keeps what it was asked (content,
// control style, full screen, autoplay) and its playback state, and the playback time runs on
// the main run loop's clock while it plays. The end of a playback is told through the
// notification centre with the player as the sender, on the main run loop after the playback
// ended; a stop by the owner tells nothing. Main thread only.
class MoviePlayerController : public NSObject {
  public:
    // Posted when a playback ends; userInfo {"reason": a MovieFinishReason value}.
    static constexpr const char* playbackDidFinishNotification =
        "MoviePlayerPlaybackDidFinishNotification";
    static constexpr const char* finishReasonKey = "reason";

    // The content's URL text: a file URL or an address of the network.
    explicit MoviePlayerController(std::string contentURL);
    ~MoviePlayerController() override;

    const std::string& contentURL() const { return url_; }
    // A new content stops the playback, without a notification, and needs preparing again.
    void setContentURL(std::string url);
    // The view that shows the movie; the owner places it.
    const std::shared_ptr<UIView>& view() const { return view_; }

    MovieControlStyle controlStyle() const { return controlStyle_; }
    void setControlStyle(MovieControlStyle style) { controlStyle_ = style; }
    bool shouldAutoplay() const { return autoplay_; }
    void setShouldAutoplay(bool autoplay) { autoplay_ = autoplay; }
    bool isFullscreen() const { return fullscreen_; }
    void setFullscreen(bool fullscreen) { fullscreen_ = fullscreen; }
    void setFullscreen(bool fullscreen, bool) { fullscreen_ = fullscreen; }
    bool allowsAirPlay() const { return airPlay_; }
    void setAllowsAirPlay(bool allows) { airPlay_ = allows; }

    // Prepares the content; with autoplay on, playback starts.
    void prepareToPlay();
    bool isPreparedToPlay() const { return prepared_; }
    // Prepares first when needed.
    void play();
    void pause();
    // Back to the start; tells nothing.
    void stop();
    MoviePlaybackState playbackState() const { return state_; }
    // Seconds played into the content.
    double currentPlaybackTime() const;

    // Ends the playback as the content would end it (or as an error or the person would),
    // for tests and the automation: the state goes to stopped and the notification follows
    // on the main run loop. Nothing when the player is not playing or paused.
    void finishPlaybackForTesting(MovieFinishReason reason = MovieFinishReason::PlaybackEnded);
    // The players alive now that are playing or paused, oldest first.
    static std::vector<std::shared_ptr<MoviePlayerController>> activePlayers();
    // Ends every active playback; how many were ended.
    static int finishAllPlaybackForTesting(
        MovieFinishReason reason = MovieFinishReason::PlaybackEnded);

  private:
    void haltClock();

    std::string url_;
    std::shared_ptr<UIView> view_;
    MovieControlStyle controlStyle_ = MovieControlStyle::Default;
    bool autoplay_ = true;
    bool fullscreen_ = false;
    bool airPlay_ = true;
    bool prepared_ = false;
    MoviePlaybackState state_ = MoviePlaybackState::Stopped;
    double played_ = 0;
    double startedAt_ = 0;
};
