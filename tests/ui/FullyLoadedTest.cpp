#include "ui/FullyLoaded.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "platform/foundation/Files.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/imaging/ImageCodec.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIScreen.h"
#include "tests/platform/net/TestServer.h"
#include "tests/support/StandinFixture.h"
#include "ui/FLButtonView.h"
#include "ui/FLImageView.h"
#include "util/StringUtils.h"

namespace {

// Holds the stand-in's answers back until the test lets them go, one by one or all.
class Gate {
  public:
    // Blocks until the gate is open or a permit is left. A permit released before anyone waits is
    // kept, so release and wait may come in either order. With two callers waiting, release(1)
    // wakes both: the first takes permits_ from 1 to 0, the second finds the condition false again
    // and sleeps on.
    void wait() {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return open_ || permits_ > 0; });
        // Permits are used up only while the gate is shut; once it is open, callers pass without
        // counting and permits_ can't fall below zero.
        if (!open_) --permits_;
    }
    void release(int count) {
        std::lock_guard lock(mutex_);
        permits_ += count;
        // Waking all the waiters is right even for one permit, since each rechecks the condition
        // under the mutex.
        wake_.notify_all();
    }
    // One way: nothing shuts the gate again, so later waits return at once and a second open()
    // changes nothing.
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        wake_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable wake_;
    int permits_ = 0;
    bool open_ = false;
};

// Fills a bitmap with one byte value, four bytes to a pixel, and passes it through the PNG codec:
// picture(40, 30) takes 4800 bytes. The cast stands first so that the whole product is computed in
// size_t, not int.
std::shared_ptr<UIImage> picture(int width, int height) {
    Bitmap bitmap{width, height, std::vector<std::uint8_t>(size_t(width) * height * 4, 120)};
    return UIImage::imageWithData(ImageCodec::encodePng(bitmap).value_or(""));
}

class FullyLoadedTest : public StandinFixture {
  protected:
    void SetUp() override {
        StandinFixture::SetUp();
        // The loader outlives a test, so its queue, counts and memory cache must be dropped here
        // to start from nothing.
        FullyLoaded::resetShared();
        auto& center = NotificationCenter::defaultCenter();
        // No object is named, so notes for any address are recorded. The callback captures this,
        // which is why TearDown has to remove the observer before the fixture is gone.
        for (const char* name :
             {FullyLoaded::kImageLoadedNotification, FullyLoaded::kImageFailedNotification})
            center.addObserver(this, name, nullptr, [this](const Notification& note) {
                EXPECT_TRUE(note.userInfo.is_null()) << "the address is the object alone";
                announced.emplace_back(note.name, FullyLoaded::addressOf(note));
            });
    }
    void TearDown() override {
        // Comes before the base teardown: a test that stopped at a failed ASSERT may have left
        // answers blocked in wait(), and nothing else would let them go.
        gate.open();
        StandinFixture::TearDown();
        NotificationCenter::defaultCenter().removeObserver(this);
        FullyLoaded::resetShared();
        // The main screen is shared by all tests; a scale set in one would change sizes in the
        // next.
        UIScreen::mainScreen()->reset();
    }

    FullyLoaded& loader() { return FullyLoaded::sharedFullyLoaded(); }
    // The query makes one picture count as many addresses: n=1 and n=2 are separate downloads and
    // cache entries, yet share the path that holdPictures matches. requestedNumbers reads the
    // number back.
    std::string media(const std::string& name, int n) {
        return standin.baseUrl() + "/media/" + name + "?n=" + std::to_string(n);
    }
    // Every picture answer waits at the gate.
    void holdPictures(std::vector<std::string> paths = {"/media/activity-31.jpg",
                                                        "/media/activity-32.png"}) {
        // The function ignores the seconds it is given and waits at the gate instead, so the
        // fault's delay of 1 only has to bring the answer here.
        standin.setDelayFunction([this](double) { gate.wait(); });
        for (const auto& path : paths) {
            Fault fault;
            fault.delaySeconds = 1;
            standin.setFault(path, fault);
        }
    }
    // Gives one entry per logged request, in the order of the log. A request without the field
    // yields an empty string, so positions still match the log.
    std::vector<std::string> requestedNumbers() {
        std::vector<std::string> numbers;
        for (const auto& entry : standin.log().entries())
            numbers.push_back(entry["fields"].value("n", std::string()));
        return numbers;
    }
    // The log grows on the server's thread, which does not wake the loop: look again often.
    bool waitForRequests(size_t count) {
        // True for count or more requests, so a caller that needs an exact number checks it
        // separately.
        auto arrived = [&] { return standin.log().entries().size() >= count; };
        // At most 200 turns of 0.05 seconds, 10 in all. The closing check also catches a request
        // that came in during the last turn.
        for (int i = 0; i < 200 && !arrived(); ++i) loop().runUntil(arrived, 0.05);
        return arrived();
    }
    // Builds the same pair of name and address that the observer stores, so the two compare
    // directly.
    std::pair<std::string, std::string> loaded(const std::string& url) {
        return {FullyLoaded::kImageLoadedNotification, url};
    }
    std::pair<std::string, std::string> failed(const std::string& url) {
        return {FullyLoaded::kImageFailedNotification, url};
    }

    // Shared by the test's thread and the server's side, hence the mutex inside.
    Gate gate;
    // Name and address of each notification, in the order they were posted.
    std::vector<std::pair<std::string, std::string>> announced;
};

TEST_F(FullyLoadedTest, TwoDownloadsAtATimeAndTheNewestWaitingGoesFirst) {
    holdPictures();
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(loader().imageForURL(media("activity-31.jpg", n)), nullptr);
    // Addresses 1 and 2 take both connections; 3 and 4 wait in the queue, newest at the back.
    EXPECT_EQ(loader().connectionCount(), 2);
    EXPECT_EQ(loader().urlQueue(),
              (std::deque<std::string>{media("activity-31.jpg", 3), media("activity-31.jpg", 4)}));
    // Pending covers waiting and running alike: two in the queue and two under way make 4.
    EXPECT_EQ(loader().pendingURLSet().size(), 4u);
    // A pending address is asked for once only.
    EXPECT_EQ(loader().imageForURL(media("activity-31.jpg", 1)), nullptr);
    // Both running requests must be in the log before one is released, or the third entry checked
    // below could be one of them.
    ASSERT_TRUE(waitForRequests(2));

    // One permit finishes either 1 or 2. The freed connection takes 4 from the back of the queue,
    // which brings the count to 2 again.
    gate.release(1);
    ASSERT_TRUE(waitForRequests(3));
    EXPECT_EQ(requestedNumbers()[2], "4");
    EXPECT_EQ(loader().connectionCount(), 2);
    gate.open();
    ASSERT_TRUE(loop().runUntilIdle());
    EXPECT_EQ(requestedNumbers().size(), 4u);
    // Number 3 goes last although it was asked for before 4.
    EXPECT_EQ(requestedNumbers()[3], "3");
    EXPECT_EQ(loader().connectionCount(), 0);
    EXPECT_TRUE(loader().pendingURLSet().empty());
    for (int n = 1; n <= 4; ++n) {
        EXPECT_TRUE(loader().isInMemory(media("activity-31.jpg", n))) << n;
        // Searched for rather than compared in order, since 1 and 2 may finish either way round.
        EXPECT_NE(
            std::find(announced.begin(), announced.end(), loaded(media("activity-31.jpg", n))),
            announced.end())
            << n;
    }
}

TEST_F(FullyLoadedTest, CancelDropsAWaitingRequestButNotOneUnderWay) {
    holdPictures();
    for (int n = 1; n <= 3; ++n) loader().imageForURL(media("activity-32.png", n));
    // Numbers 1 and 2 hold the connections and 3 waits. Cancelling 3 empties the queue; cancelling
    // 1 has no effect, so it still loads and is announced.
    loader().cancelURL(media("activity-32.png", 3));
    loader().cancelURL(media("activity-32.png", 1));
    EXPECT_TRUE(loader().urlQueue().empty());
    gate.open();
    ASSERT_TRUE(loop().runUntilIdle());
    EXPECT_EQ(requestedNumbers().size(), 2u);
    EXPECT_TRUE(loader().isInMemory(media("activity-32.png", 1)));
    EXPECT_FALSE(loader().isInMemory(media("activity-32.png", 3)));
    EXPECT_NE(std::find(announced.begin(), announced.end(), loaded(media("activity-32.png", 1))),
              announced.end());
}

TEST_F(FullyLoadedTest, TheFileCacheIsReadBeforeAnyDownload) {
    const std::string url = media("activity-31.jpg", 9);
    loader().cacheImage(picture(40, 30), url);
    // Leaves the file in place, so the picture returned below can only come from disk; reading it
    // puts it back in memory.
    loader().clearMemoryCache();
    EXPECT_FALSE(loader().isInMemory(url));
    auto image = loader().imageForURL(url);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), (CGSize{40, 30}));
    EXPECT_TRUE(loader().isInMemory(url));
    ASSERT_TRUE(loop().runUntilIdle());
    EXPECT_TRUE(standin.log().entries().empty());
    // Downloads land in the same files: after the memory cache is gone, no second download.
    const std::string other = media("activity-32.png", 1);
    loader().imageForURL(other);
    ASSERT_TRUE(loop().runUntilIdle());
    // Going to the background empties the memory cache but not the files.
    UIApplication::sharedApplication()->enterBackground();
    EXPECT_FALSE(loader().isInMemory(other));
    EXPECT_NE(loader().imageForURL(other), nullptr);
    ASSERT_TRUE(loop().runUntilIdle());
    // The single entry is the first download of the second address; the address cached by hand was
    // never requested.
    EXPECT_EQ(standin.log().entries().size(), 1u);
}

TEST_F(FullyLoadedTest, ADownloadedPictureIsCachedAsReceivedWhateverCharsetItsTypeNames) {
    // Bytes above 0x7f matter here: converting the body from iso-8859-1 to UTF-8 would turn each
    // into two bytes, and the file would no longer equal the PNG.
    const Bitmap bitmap{4, 3, std::vector<std::uint8_t>(4 * 3 * 4, 0xd0)};
    const std::string png = ImageCodec::encodePng(bitmap).value_or("");
    TestServer server;
    // The handlers hold png by reference, so it is declared before the server and outlives it.
    for (const auto& [path, type] : {std::pair{"/plain.png", "image/png"},
                                     std::pair{"/latin.png", "image/png; charset=iso-8859-1"}})
        server.server().Get(path, [&png, type](const httplib::Request&, httplib::Response& res) {
            res.set_content(png, type);
        });
    ASSERT_TRUE(server.start());
    for (const char* name : {"plain.png", "latin.png"}) {
        const std::string url = server.base() + name;
        loader().imageForURL(url);
        ASSERT_TRUE(loop().runUntilIdle(5.0)) << name;
        EXPECT_EQ(Files::read(loader().pathForURL(url)), png) << name;
        auto image = loader().cachedImageForURL(url);
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->size(), (CGSize{4, 3})) << name;
        EXPECT_EQ(announced.back(), loaded(url)) << name;
    }
}

TEST_F(FullyLoadedTest, TheCacheIsTheOwnersAndNamesFilesByDigest) {
    const std::string url = media("activity-31.jpg", 1);
    loader().imageForURL(url);
    ASSERT_TRUE(loop().runUntilIdle());
    auto path = loader().pathForURL(url);
    // The digest is taken over the whole address, query included, so media(…, 1) and media(…, 2)
    // get separate files.
    EXPECT_EQ(path.filename().string(), md5(url));
    EXPECT_TRUE(Files::exists(path));
    EXPECT_FALSE(loader().imageCachePath().string().starts_with(AppHome::tmp().string()));
    using P = std::filesystem::perms;
    // No permission bit for group or others may be set: mode 0700 passes, 0750 fails.
    for (const auto& folder : {loader().imageCachePath(), path.parent_path()})
        EXPECT_EQ(std::filesystem::status(folder).permissions() & (P::group_all | P::others_all),
                  P::none)
            << folder;
    // Removes the cache folder itself as well as the pictures in memory.
    loader().clearCache();
    EXPECT_FALSE(Files::exists(loader().imageCachePath()));
    EXPECT_FALSE(loader().isInMemory(url));
}

TEST_F(FullyLoadedTest, FailuresAreReportedAndLeaveNothingPending) {
    struct Case {
        const char* name;
        std::string url;
        size_t requests;
    };
    const Case cases[] = {
        {"not found", standin.baseUrl() + "/media/none.png", 1},
        {"not a picture", standin.baseUrl() + "/store/app", 1},
        {"other scheme", "ftp://127.0.0.1/a.png", 0},
        {"malformed", "http:///a b.png", 0},
        {"too large", standin.baseUrl() + "/media/huge.png", 1},
    };
    // One byte over the limit, the smallest body that must be refused.
    standin.addAddress("/media/huge.png", [](const ServiceRequest&) {
        return ServiceReply::text(std::string(FullyLoaded::kMaxDownloadBytes + 1, 'x'),
                                  "image/png");
    });
    for (const auto& c : cases) {
        // Log and announcements start empty for each case, so the checks below can ask for exactly
        // one failure and an exact request count.
        standin.log().clear();
        announced.clear();
        // A null result also means a download has begun; the failure is told only by the
        // notification.
        EXPECT_EQ(loader().imageForURL(c.url), nullptr) << c.name;
        ASSERT_TRUE(loop().runUntilIdle()) << c.name;
        EXPECT_EQ(announced, (std::vector{failed(c.url)})) << c.name;
        EXPECT_TRUE(loader().pendingURLSet().empty()) << c.name;
        EXPECT_EQ(loader().connectionCount(), 0) << c.name;
        EXPECT_EQ(standin.log().entries().size(), c.requests) << c.name;
        EXPECT_FALSE(Files::exists(loader().pathForURL(c.url))) << c.name;
    }
    // Nothing cached: the next ask tries again.
    loader().imageForURL(cases[0].url);
    EXPECT_EQ(loader().pendingURLSet().size(), 1u);
    ASSERT_TRUE(loop().runUntilIdle());
}

TEST_F(FullyLoadedTest, TheFilesStayWithinTheTotalAndTheLeastRecentlyUsedGoFirst) {
    const std::string png =
        ImageCodec::encodePng(Bitmap{20, 20, std::vector<std::uint8_t>(1600, 7)}).value_or("");
    ASSERT_FALSE(png.empty());
    const std::string a = media("a.png", 1), b = media("b.png", 2), c = media("c.png", 3);
    // The three files hold the same bytes and so have the same size; only their order of use sets
    // them apart.
    for (const auto& url : {a, b, c}) ASSERT_TRUE(loader().writeImageData(png, url));
    // Reading a file counts as a use.
    ASSERT_NE(loader().cachedImageForURL(a), nullptr);
    // Room for exactly two files. After a was read, b is the least recently used, so b goes and a
    // and c stay; a total equal to the limit is allowed.
    loader().trimDiskCache(2 * png.size());
    EXPECT_TRUE(Files::exists(loader().pathForURL(a)));
    EXPECT_FALSE(Files::exists(loader().pathForURL(b)));
    EXPECT_TRUE(Files::exists(loader().pathForURL(c)));

    // Downloads keep to the settings' total.
    loader().clearCache();
    const std::string first = media("activity-31.jpg", 1), second = media("activity-31.jpg", 2);
    loader().imageForURL(first);
    ASSERT_TRUE(loop().runUntilIdle());
    const auto bytes = std::filesystem::file_size(loader().pathForURL(first));
    // One and a half times the file's size: 1000 bytes would give 1500. Both addresses serve the
    // same picture, so one file fits and two don't, and the older must go.
    Settings::shared().imageCacheBytes = std::to_string(bytes + bytes / 2);
    loader().imageForURL(second);
    ASSERT_TRUE(loop().runUntilIdle());
    EXPECT_TRUE(loader().isInMemory(second));
    EXPECT_FALSE(Files::exists(loader().pathForURL(first)));
    EXPECT_TRUE(Files::exists(loader().pathForURL(second)));
}

TEST_F(FullyLoadedTest, AFileThatNoLongerDecodesIsRemovedWhenTheLoaderIsMade) {
    const std::string junk = media("junk.png", 1), good = media("good.png", 2);
    // Writing doesn't check that the bytes decode, which lets the test plant a broken file.
    ASSERT_TRUE(loader().writeImageData("not a picture", junk));
    auto png = ImageCodec::encodePng(Bitmap{4, 4, std::vector<std::uint8_t>(64, 9)});
    ASSERT_TRUE(png && loader().writeImageData(*png, good));
    // The files survive the reset; the next loader() call makes a new loader over the same folder.
    FullyLoaded::resetShared();
    // The sweep runs on the loader's file queue, before this download's completion.
    loader().imageForURL(media("activity-31.jpg", 3));
    ASSERT_TRUE(loop().runUntilIdle());
    EXPECT_FALSE(Files::exists(loader().pathForURL(junk)));
    EXPECT_TRUE(Files::exists(loader().pathForURL(good)));
}

TEST_F(FullyLoadedTest, SuspendHoldsCompletionsUntilTheLoopIsIdle) {
    const std::string url = media("activity-31.jpg", 1);
    loader().imageForURL(url);
    loader().suspend();
    EXPECT_TRUE(loader().isSuspended());
    // Nothing here resumes the loader: running until idle lifts the suspension by itself and then
    // delivers the held completion.
    ASSERT_TRUE(loop().runUntilIdle());
    EXPECT_FALSE(loader().isSuspended());
    EXPECT_TRUE(loader().isInMemory(url));
}

TEST_F(FullyLoadedTest, NothingAndEmptyImagesAreNotCached) {
    EXPECT_EQ(loader().imageForURL(""), nullptr);
    loader().cacheImage(nullptr, media("activity-31.jpg", 1));
    // A picture without an address and an address without a picture are both ignored, and asking
    // for an empty address sends no request.
    loader().cacheImage(picture(2, 2), "");
    EXPECT_FALSE(loader().isInMemory(media("activity-31.jpg", 1)));
    ASSERT_TRUE(loop().runUntilIdle());
    EXPECT_TRUE(standin.log().entries().empty());
}

TEST_F(FullyLoadedTest, AViewFollowsOnlyItsLatestAddress) {
    // Only the second picture is held, so the first arrives while the view already waits for the
    // second and must not be shown.
    holdPictures({"/media/activity-32.png"});
    auto view = std::make_shared<FLImageView>(CGRect{{10, 20}, {50, 50}});
    view->setShowsLoadingActivity(true);
    auto placeholder = picture(4, 4);
    const std::string first = media("activity-31.jpg", 1);
    const std::string second = media("activity-32.png", 2);
    view->loadImageAtURL(first, placeholder);
    EXPECT_EQ(view->image(), placeholder);
    EXPECT_TRUE(view->activityIndicatorView()->isAnimating());
    view->loadImageAtURL(second, placeholder);
    // Waits for the one picture instead of for idle, because the second download is still held at
    // the gate.
    ASSERT_TRUE(loop().runUntil([&] { return loader().isInMemory(first); }));
    EXPECT_EQ(view->image(), placeholder);
    EXPECT_TRUE(view->activityIndicatorView()->isAnimating());
    gate.open();
    ASSERT_TRUE(loop().runUntilIdle());
    // Compares pointers: the view shows the very object the cache hands out.
    EXPECT_EQ(view->image(), loader().cachedImageForURL(second));
    EXPECT_FALSE(view->activityIndicatorView()->isAnimating());
    // Cached now: shown at once.
    auto again = std::make_shared<FLImageView>();
    again->loadImageAtURL(first, placeholder);
    EXPECT_EQ(again->image(), loader().cachedImageForURL(first));
}

TEST_F(FullyLoadedTest, AutoresizingTakesTheImageSizeInPointsAndAFailureStopsTheSpinner) {
    UIScreen::mainScreen()->setScale(2);
    auto view = std::make_shared<FLButtonView>(CGRect{{5, 6}, {80, 80}});
    view->setAutoresizeEnabled(true);
    view->setShowsLoadingActivity(true);
    view->loadImageAtURL(standin.baseUrl() + "/media/none.png", nullptr);
    // Without a placeholder the size shrinks to nothing, while the origin stays.
    EXPECT_EQ(view->frame(), (CGRect{{5, 6}, {0, 0}}));
    ASSERT_TRUE(loop().runUntilIdle());
    EXPECT_FALSE(view->activityIndicatorView()->isAnimating());
    view->populateImage(picture(200, 100));
    // 200 by 100 pixels at scale 2 make 100 by 50 points.
    EXPECT_EQ(view->frame(), (CGRect{{5, 6}, {100, 50}}));
    view->prepareForReuse();
    EXPECT_EQ(view->url(), "");
    EXPECT_EQ(view->imageForState(UIControlState::Normal), nullptr);
}

}  // namespace
