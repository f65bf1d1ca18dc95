/*
 * Checks how a button loads its image from an address: a placeholder first, then the downloaded
 * image, the cache or a failure. Requests go to a test server whose log shows how many downloads
 * really took place. Callbacks in the fixture count the outcomes, and the loop has to run before a
 * download can deliver anything. The button cache and the request queue are shared, so the tests
 * use different addresses; the last test works on a cache of its own and needs no server.
 */
#include "ui/UIButtonRemoteImage.h"

#include <gtest/gtest.h>

#include "platform/imaging/ImageCodec.h"
#include "tests/support/StandinFixture.h"

namespace {

namespace R = UIButtonRemoteImage;

class UIButtonRemoteImageTest : public StandinFixture {
  protected:
    // The number only makes the address different. Tests that load the same picture with another
    // number do not find each other's entry in the shared cache.
    std::string media(const std::string& name, int n) {
        return standin.baseUrl() + "/media/" + name + "?b=" + std::to_string(n);
    }
    ImageURLRequest request(const std::string& url,
                            ImageURLRequest::CachePolicy policy =
                                ImageURLRequest::CachePolicy::UseProtocolCachePolicy) {
        return {url, policy, 30.0, false, true};
    }
    // Two by two pixels of four bytes each give the 16 bytes. Tests keep the returned pointer,
    // since they check for this very image and not for one that looks the same.
    std::shared_ptr<UIImage> placeholder() {
        Bitmap bitmap{2, 2, std::vector<std::uint8_t>(16, 10)};
        return UIImage::imageWithData(ImageCodec::encodePng(bitmap).value_or(""));
    }
    size_t requests() { return standin.log().entries().size(); }

    std::shared_ptr<UIButton> button = std::make_shared<UIButton>(CGRect{{0, 0}, {50, 50}});
    int successes = 0;
    // A success without a request means that the image came from the cache; the second test button
    // below is served this way.
    int successesWithoutRequest = 0;
    std::vector<std::string> failures;
    // Both callbacks write into the fixture through this, so neither may run after the fixture is
    // gone.
    R::Success success = [this](const ImageURLRequest* sent, const HttpResponse*,
                                const std::shared_ptr<UIImage>& image) {
        if (image) ++successes;
        if (!sent) ++successesWithoutRequest;
    };
    R::Failure failure = [this](const ImageURLRequest&, const HttpResponse&,
                                const std::string& error) { failures.push_back(error); };
};

TEST_F(UIButtonRemoteImageTest, ThePlaceholderShowsUntilTheImageArrivesThenTheCacheServes) {
    const std::string url = media("activity-32.png", 1);
    auto shown = placeholder();
    R::setImageWithURLRequest(button, request(url), shown, UIControlState::Highlighted, success,
                              failure);
    EXPECT_EQ(button->imageForState(UIControlState::Highlighted), shown);
    EXPECT_NE(R::currentImageRequest(*button), nullptr);
    ASSERT_TRUE(loop().runUntilIdle());
    auto image = button->imageForState(UIControlState::Highlighted);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), (CGSize{320, 50}));
    EXPECT_EQ(R::currentImageRequest(*button), nullptr);
    EXPECT_EQ(successes, 1);

    auto other = std::make_shared<UIButton>();
    R::setImageWithURLRequest(other, request(url), shown, UIControlState::Normal, success, failure);
    // The loop has not run since the call, so a cached image is set, and success called, before
    // setImageWithURLRequest() returns.
    EXPECT_EQ(other->imageForState(UIControlState::Normal), image);
    EXPECT_EQ(successesWithoutRequest, 1);
    // Runs the loop once more so that a download started in spite of the cache would show up in
    // the log.
    ASSERT_TRUE(loop().runUntilIdle());
    EXPECT_EQ(requests(), 1u);
}

TEST_F(UIButtonRemoteImageTest, AFailureKeepsThePlaceholderAndCallsTheFailureBlock) {
    auto shown = placeholder();
    // Three ways to fail, the last with a scheme that is not http. In each case the placeholder
    // stays and the current request is cleared.
    for (const std::string& url :
         {standin.baseUrl() + "/media/none.png", standin.baseUrl() + "/store/app",
          std::string("ftp://x/y.png")}) {
        failures.clear();
        R::setImageWithURLRequest(button, request(url), shown, UIControlState::Normal, success,
                                  failure);
        ASSERT_TRUE(loop().runUntilIdle()) << url;
        EXPECT_EQ(failures.size(), 1u) << url;
        EXPECT_EQ(button->imageForState(UIControlState::Normal), shown) << url;
        EXPECT_EQ(R::currentImageRequest(*button), nullptr) << url;
    }
    EXPECT_EQ(successes, 0);
}

TEST_F(UIButtonRemoteImageTest, IgnoringLocalDataAlwaysDownloadsAndStillFillsTheCache) {
    const std::string url = media("activity-31.jpg", 2);
    auto reload = request(url, ImageURLRequest::CachePolicy::ReloadIgnoringLocalCacheData);
    for (int i = 0; i < 2; ++i) {
        R::setImageWithURLRequest(button, reload, nullptr, UIControlState::Normal, success,
                                  failure);
        ASSERT_TRUE(loop().runUntilIdle());
    }
    EXPECT_EQ(requests(), 2u);
    EXPECT_EQ(successesWithoutRequest, 0);
    // The reload policy skips reading the cache but not writing to it. The same address is found
    // with the default policy and refused with the reload policy, although the entry is there.
    EXPECT_NE(R::sharedButtonImageCache().cachedImageForRequest(request(url)), nullptr);
    EXPECT_EQ(R::sharedButtonImageCache().cachedImageForRequest(reload), nullptr);
}

TEST_F(UIButtonRemoteImageTest, AButtonThatMovedOnCancelsItsOldRequest) {
    const std::string first = media("activity-31.jpg", 3);
    const std::string second = media("activity-31.jpg", 4);
    auto shown = placeholder();
    R::setImageWithURL(button, first, shown, UIControlState::Normal);
    // Keeps the first request reachable after the button has replaced it. The loop has not run
    // yet, so it is still waiting when the second call cancels it.
    auto stale = R::currentImageRequest(*button);
    R::setImageWithURL(button, second, shown, UIControlState::Normal);
    EXPECT_TRUE(stale->isCancelled());
    ASSERT_TRUE(loop().runUntilIdle());
    EXPECT_NE(button->imageForState(UIControlState::Normal), shown);
    // A cancelled request delivers nothing, so only the second is cached.
    EXPECT_EQ(R::sharedButtonImageCache().cachedImageForRequest(request(first)), nullptr);
    EXPECT_NE(R::sharedButtonImageCache().cachedImageForRequest(request(second)), nullptr);
    EXPECT_EQ(R::sharedImageRequestQueue().maxConcurrent(), 8);
    // Both calls must give the same object, or buttons could not share their images.
    EXPECT_EQ(&R::sharedButtonImageCache(), &R::sharedButtonImageCache());
}

TEST(RemoteButtonImageCacheTest, NothingIsStoredWithoutImageOrAddress) {
    RemoteButtonImageCache cache;
    ImageURLRequest request{"http://127.0.0.1/a.png"};
    cache.cacheImage(nullptr, request);
    EXPECT_EQ(cache.cachedImageForRequest(request), nullptr);
    auto image = std::make_shared<UIImage>(CGSize{1, 1}, 1.0, "");
    // The image is valid here, so the empty address alone must keep it from being stored.
    cache.cacheImage(image, ImageURLRequest{""});
    EXPECT_EQ(cache.cachedImageForRequest(ImageURLRequest{""}), nullptr);
    cache.cacheImage(image, request);
    EXPECT_EQ(cache.cachedImageForRequest(request), image);
    // Only the policy changes, not the address: the entry stored above still exists, but this
    // lookup must pass it over.
    request.cachePolicy = ImageURLRequest::CachePolicy::ReloadIgnoringLocalAndRemoteCacheData;
    EXPECT_EQ(cache.cachedImageForRequest(request), nullptr);
}

}  // namespace
