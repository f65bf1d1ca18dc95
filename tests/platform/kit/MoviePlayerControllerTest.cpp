/*
 * Checks the state, the playback clock and the finish notifications of the movie player on virtual
 * time. The fixture observes the finish notification and records its sender and reason; the tests
 * drive players directly and then run the loop, because notifications are queued on it and not
 * sent from inside the call. A check that nothing was told therefore means something only after
 * the loop has been run until idle.
 */
#include "platform/kit/MoviePlayerController.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "tests/support/VirtualTime.h"

namespace {

struct Finish {
    // Kept only to compare identity and not dereferenced, since the player may be gone by then.
    const void* sender;
    int reason;
};

class MoviePlayerControllerTest : public VirtualTime {
  protected:
    void SetUp() override {
        VirtualTime::SetUp();
        NotificationCenter::defaultCenter().addObserver(
            this, MoviePlayerController::playbackDidFinishNotification, nullptr,
            [this](const Notification& n) {
                EXPECT_TRUE(RunLoop::main().isMainThread());
                // A notification without a reason is recorded as -1 instead of being lost.
                finishes.push_back(
                    {n.object, n.userInfo.value(MoviePlayerController::finishReasonKey, -1)});
            });
    }
    void TearDown() override {
        // The observer's callback captures this, so it must go before the fixture does.
        NotificationCenter::defaultCenter().removeObserver(this);
        VirtualTime::TearDown();
    }

    std::vector<Finish> finishes;
};

TEST_F(MoviePlayerControllerTest, KeepsWhatItWasAskedAndPlaysOnTheClock) {
    auto player = std::make_shared<MoviePlayerController>("file:///home/files/12/34/a.mp4");
    auto page = std::make_shared<UIView>(CGRectMake(0, 0, 320, 300));
    player->view()->setFrame(CGRectMake(10, 20, 300, 200));
    page->addSubview(player->view());
    // Autoplay is switched off so that preparing and playing can be checked apart.
    player->setShouldAutoplay(false);
    player->setFullscreen(false);
    player->setControlStyle(MovieControlStyle::Embedded);
    player->setAllowsAirPlay(false);
    player->prepareToPlay();
    EXPECT_EQ(player->contentURL(), "file:///home/files/12/34/a.mp4");
    // Pins the number behind the style as well as its name.
    EXPECT_EQ(static_cast<int>(player->controlStyle()), 1);
    EXPECT_FALSE(player->allowsAirPlay());
    EXPECT_FALSE(player->isFullscreen());
    EXPECT_TRUE(player->isPreparedToPlay());
    EXPECT_EQ(player->playbackState(), MoviePlaybackState::Stopped) << "no autoplay";

    player->play();
    EXPECT_EQ(player->playbackState(), MoviePlaybackState::Playing);
    advance(5);
    EXPECT_DOUBLE_EQ(player->currentPlaybackTime(), 5);
    player->pause();
    // Paused time does not count: 5 seconds played, 3 paused and 1 more played make 6, not 9.
    advance(3);
    EXPECT_EQ(player->playbackState(), MoviePlaybackState::Paused);
    EXPECT_DOUBLE_EQ(player->currentPlaybackTime(), 5);
    player->play();
    advance(1);
    EXPECT_DOUBLE_EQ(player->currentPlaybackTime(), 6);

    player->stop();
    EXPECT_EQ(player->playbackState(), MoviePlaybackState::Stopped);
    EXPECT_DOUBLE_EQ(player->currentPlaybackTime(), 0);
    // Lets a wrongly queued notification arrive; without this the empty list would prove nothing.
    loop().runUntilIdle();
    EXPECT_TRUE(finishes.empty()) << "a stop by the owner tells nothing";
}

TEST_F(MoviePlayerControllerTest, AutoplayStartsOnPrepare) {
    for (bool autoplay : {true, false}) {
        auto player = std::make_shared<MoviePlayerController>("http://127.0.0.1/v.mp4");
        player->setShouldAutoplay(autoplay);
        player->prepareToPlay();
        EXPECT_EQ(player->playbackState() == MoviePlaybackState::Playing, autoplay);
    }
}

TEST_F(MoviePlayerControllerTest, FinishedPlaybackIsToldOnceWithThePlayerAndTheReason) {
    auto player = std::make_shared<MoviePlayerController>("http://127.0.0.1/v.mp4");
    auto other = std::make_shared<MoviePlayerController>("http://127.0.0.1/w.mp4");
    player->play();
    // The state changes within the call, while the notification waits for the loop.
    player->finishPlaybackForTesting();
    EXPECT_EQ(player->playbackState(), MoviePlaybackState::Stopped);
    EXPECT_TRUE(finishes.empty()) << "told on the run loop, not from inside the call";
    player->finishPlaybackForTesting();  // already over: nothing more
    other->finishPlaybackForTesting();   // never played: nothing
    loop().runUntilIdle();
    // Three finish calls were made, but only the first ended a running playback.
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].sender, player.get());
    EXPECT_EQ(finishes[0].reason, static_cast<int>(MovieFinishReason::PlaybackEnded));
}

TEST_F(MoviePlayerControllerTest, AutomationEndsEveryActivePlayback) {
    auto playing = std::make_shared<MoviePlayerController>("http://127.0.0.1/a.mp4");
    auto paused = std::make_shared<MoviePlayerController>("http://127.0.0.1/b.mp4");
    auto idle = std::make_shared<MoviePlayerController>("http://127.0.0.1/c.mp4");
    auto dropped = std::make_shared<MoviePlayerController>("http://127.0.0.1/d.mp4");
    playing->play();
    paused->play();
    paused->pause();
    dropped->play();
    // The list of active players must not keep a player alive, so this one drops out of it.
    dropped.reset();
    // Paused playback still counts as active, an idle player does not, and the order is that in
    // which they were started.
    EXPECT_EQ(MoviePlayerController::activePlayers(), (std::vector{playing, paused}));

    // The result counts the players that were ended, here the playing and the paused one.
    EXPECT_EQ(MoviePlayerController::finishAllPlaybackForTesting(MovieFinishReason::UserExited), 2);
    EXPECT_TRUE(MoviePlayerController::activePlayers().empty());
    // A queued notification must not hold its player either, which leaves only the paused one to
    // report.
    playing.reset();  // dropped before the notification came: not told
    loop().runUntilIdle();
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].sender, paused.get());
    EXPECT_EQ(finishes[0].reason, static_cast<int>(MovieFinishReason::UserExited));
}

TEST_F(MoviePlayerControllerTest, NewContentStopsAndNeedsPreparing) {
    auto player = std::make_shared<MoviePlayerController>("http://127.0.0.1/a.mp4");
    // Playback starts although setShouldAutoplay was not called, so autoplay is on by default.
    player->prepareToPlay();
    ASSERT_EQ(player->playbackState(), MoviePlaybackState::Playing);
    // New content ends the old playback without counting as a finish, and the prepared state is
    // lost with it.
    player->setContentURL("http://127.0.0.1/b.mp4");
    EXPECT_EQ(player->contentURL(), "http://127.0.0.1/b.mp4");
    EXPECT_EQ(player->playbackState(), MoviePlaybackState::Stopped);
    EXPECT_FALSE(player->isPreparedToPlay());
    loop().runUntilIdle();
    EXPECT_TRUE(finishes.empty());
}

}  // namespace
