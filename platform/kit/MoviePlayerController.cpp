/*
 * Simulates movie playback as a small state machine over the main run loop's clock. Elapsed time
 * is the sum of finished stretches plus the running one. A registry of living players lets a test
 * find the active ones and end them, which posts the finish notification later from the run loop.
 */
#include "platform/kit/MoviePlayerController.h"

#include <algorithm>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"

namespace {

// Holds plain pointers and owns nothing; the constructor adds a player and the destructor takes it
// out.
std::vector<MoviePlayerController*>& alive() {
    static std::vector<MoviePlayerController*> players;
    return players;
}

}  // namespace

MoviePlayerController::MoviePlayerController(std::string contentURL)
    : url_(std::move(contentURL)), view_(std::make_shared<UIView>()) {
    view_->setBackgroundColor(UIColor::blackColor());
    alive().push_back(this);
}

MoviePlayerController::~MoviePlayerController() {
    std::erase(alive(), this);
}

void MoviePlayerController::setContentURL(std::string url) {
    stop();
    url_ = std::move(url);
    prepared_ = false;
}

void MoviePlayerController::prepareToPlay() {
    prepared_ = true;
    // A paused player stays paused here.
    if (autoplay_ && state_ == MoviePlaybackState::Stopped) play();
}

void MoviePlayerController::play() {
    prepared_ = true;
    // Restarting the clock while playing would lose the time since startedAt_.
    if (state_ == MoviePlaybackState::Playing) return;
    state_ = MoviePlaybackState::Playing;
    startedAt_ = RunLoop::main().now();
}

void MoviePlayerController::pause() {
    if (state_ != MoviePlaybackState::Playing) return;
    // Must run before the state changes, since the running stretch is counted only while Playing.
    haltClock();
    state_ = MoviePlaybackState::Paused;
}

void MoviePlayerController::stop() {
    state_ = MoviePlaybackState::Stopped;
    played_ = 0;
}

double MoviePlayerController::currentPlaybackTime() const {
    if (state_ != MoviePlaybackState::Playing) return played_;
    // With 3 seconds played before a pause and a resume at clock 10, clock 12 gives 5.
    return played_ + RunLoop::main().now() - startedAt_;
}

void MoviePlayerController::haltClock() {
    played_ = currentPlaybackTime();
}

void MoviePlayerController::finishPlaybackForTesting(MovieFinishReason reason) {
    if (state_ == MoviePlaybackState::Stopped) return;
    // Keeps the time reached, unlike stop(), which resets it to 0.
    haltClock();
    state_ = MoviePlaybackState::Stopped;
    // The sender is an identity; a weak reference keeps a dropped player from being told.
    std::weak_ptr<NSObject> weak = weak_from_this();
    const void* sender = this;
    json info = {{finishReasonKey, static_cast<int>(reason)}};
    RunLoop::main().post([weak, sender, info] {
        if (weak.expired()) return;
        NotificationCenter::defaultCenter().post(playbackDidFinishNotification, sender, info);
    });
}

std::vector<std::shared_ptr<MoviePlayerController>> MoviePlayerController::activePlayers() {
    std::vector<std::shared_ptr<MoviePlayerController>> out;
    for (auto* player : alive()) {
        if (player->state_ == MoviePlaybackState::Stopped) continue;
        auto shared =
            std::dynamic_pointer_cast<MoviePlayerController>(player->weak_from_this().lock());
        // The lock yields null for a player that no shared_ptr owns, and such a player is left
        // out.
        if (shared) out.push_back(std::move(shared));
    }
    return out;
}

int MoviePlayerController::finishAllPlaybackForTesting(MovieFinishReason reason) {
    // These shared references keep the players alive through the loop.
    auto players = activePlayers();
    for (auto& player : players) player->finishPlaybackForTesting(reason);
    return static_cast<int>(players.size());
}
