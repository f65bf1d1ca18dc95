#include "SDK_files/XWImagePreviewView.h"

#include <gtest/gtest.h>

#include "platform/imaging/ImageCodec.h"
#include "platform/kit/PhotoAlbum.h"
#include "platform/kit/ProgressPanel.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/uikit/Resources.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"
#include "tests/platform/imaging/ImageFixtures.h"
#include "tests/support/StandinFixture.h"

namespace {

// Every byte is 90, an even grey. An image with a zero side keeps its size but gets no bitmap,
// which lets the layout be tried without pixels.
std::shared_ptr<UIImage> picture(int width, int height) {
    Bitmap bitmap{width, height, std::vector<std::uint8_t>(size_t(width) * height * 4, 90)};
    auto image = std::make_shared<UIImage>(CGSize{double(width), double(height)}, 1.0, "");
    if (width > 0 && height > 0) image->setBitmap(bitmap);
    return image;
}

// Counts taps, so a test can tell one call from none or several.
struct Tapped : XWImagePreviewViewTapDelegate {
    void didTapPreviewView() override { ++taps; }
    int taps = 0;
};

class XWImagePreviewViewTest : public StandinFixture {
  protected:
    void SetUp() override {
        StandinFixture::SetUp();
        // The root is global; it is kept here so that TearDown can hand it back to later tests.
        savedResources = Resources::root();
        Resources::setRoot(std::filesystem::path(QWJDS_SOURCE_DIR) / "resources");
        // Set before the viewer is made, as the expected frames are those of a 320 by 568 screen.
        UIScreen::mainScreen()->setTallPhone(true);
        viewer = XWImagePreviewView::initWithFrame({{0, 0}, {320, 568}});
        // A two-frame animation the stand-in serves.
        GifColorType palette[] = {{255, 0, 0}, {0, 0, 255}};
        // Each frame holds 40 × 20 = 800 pixels of a single palette index, so the first is all red
        // and the second all blue.
        std::string gif = fixtures::buildGif(40, 20, {palette[0], palette[1]},
                                             {{0, 0, 40, 20, std::vector<GifPixelType>(800, 0),
                                               fixtures::control(10, DISPOSE_DO_NOT)},
                                              {0, 0, 40, 20, std::vector<GifPixelType>(800, 1),
                                               fixtures::control(10, DISPOSE_DO_NOT)}});
        // The bytes are captured by value because the handler answers requests after SetUp has
        // returned.
        standin.addAddress("/media/anim.gif", [gif](const ServiceRequest&) {
            return ServiceReply::text(gif, "image/gif");
        });
    }
    void TearDown() override {
        viewer.reset();
        StandinFixture::TearDown();
        UIScreen::mainScreen()->reset();
        Resources::setRoot(savedResources);
    }
    // Empty when no panel is up, so a comparison fails cleanly instead of following a null
    // pointer.
    std::string panelText() { return viewer->hud ? viewer->hud->labelText() : std::string(); }

    std::shared_ptr<XWImagePreviewView> viewer;
    std::filesystem::path savedResources;
};

TEST_F(XWImagePreviewViewTest, APictureOpensFittedToTheScreenAndZoomsToTwiceTheFit) {
    struct Case {
        const char* name;
        int width, height;
        double zoom, maxZoom;
        CGRect frame;
    };
    // The fit is the smaller of the two ratios. For 640 by 480 they are 320/640 = 0.5 and 568/480
    // ≈ 1.18, so 0.5 gives 320 by 240, and (568 − 240) / 2 = 164 centres it. The upper limit
    // expected is 2 for fits up to 1, and 6.4 for the fit of 3.2. A zero side expects a scale of 1
    // with no room to zoom.
    const Case cases[] = {
        {"wide", 640, 480, 0.5, 2, {{0, 164}, {320, 240}}},
        {"square", 100, 100, 3.2, 6.4, {{0, 124}, {320, 320}}},
        {"tall", 300, 1136, 0.5, 2, {{85, 0}, {150, 568}}},
        {"screen-sized", 320, 568, 1, 2, {{0, 0}, {320, 568}}},
        {"zero-size", 0, 0, 1, 1, {{160, 284}, {0, 0}}},
        {"zero-height", 200, 0, 1, 1, {{60, 284}, {200, 0}}},
    };
    for (const auto& c : cases) {
        // A fresh viewer for each case keeps the zoom and limits of the previous picture out of
        // the next.
        viewer = XWImagePreviewView::initWithFrame({{0, 0}, {320, 568}});
        viewer->configPreviewImageViewWithImage(picture(c.width, c.height));
        auto scroll = viewer->imageScrollView;
        EXPECT_DOUBLE_EQ(scroll->zoomScale(), c.zoom) << c.name;
        EXPECT_DOUBLE_EQ(scroll->minimumZoomScale(), c.zoom) << c.name;
        EXPECT_DOUBLE_EQ(scroll->maximumZoomScale(), c.maxZoom) << c.name;
        EXPECT_EQ(viewer->previewImageView->frame(), c.frame) << c.name;
        EXPECT_EQ(viewer->saveImageButton->frame(), (CGRect{{250, 508}, {49, 36}})) << c.name;
    }
    // Back and forth within the limits; the picture stays centred.
    viewer = XWImagePreviewView::initWithFrame({{0, 0}, {320, 568}});
    viewer->configPreviewImageViewWithImage(picture(640, 480));
    // 5 is held to the limit of 2, giving 1280 by 960; larger than the screen both ways, the
    // picture starts at 0, 0.
    viewer->imageScrollView->setZoomScale(5);
    EXPECT_DOUBLE_EQ(viewer->imageScrollView->zoomScale(), 2);
    EXPECT_EQ(viewer->previewImageView->frame(), (CGRect{{0, 0}, {1280, 960}}));
    // 0.1 is raised to the fit of 0.5, which brings back the opening frame.
    viewer->imageScrollView->setZoomScale(0.1);
    EXPECT_EQ(viewer->previewImageView->frame(), (CGRect{{0, 164}, {320, 240}}));
}

TEST_F(XWImagePreviewViewTest, BeforeAnyPictureThePlaceholderWaitsWithTheButtonHigher) {
    EXPECT_EQ(viewer->previewImageView->image()->name(), "thumb_pic.png");
    // 488 is 20 points above the 508 expected once a picture has been laid out.
    EXPECT_EQ(viewer->saveImageButton->frame(), (CGRect{{250, 488}, {49, 36}}));
    EXPECT_EQ(viewer->previewWidth(), 320);
    EXPECT_EQ(viewer->previewHeight(), 568);
}

TEST_F(XWImagePreviewViewTest, APictureArrivesIsLaidOutAndThePanelCloses) {
    struct Case {
        const char* name;
        std::string path;
        CGSize size;
        bool animated;
    };
    // The animated flag tells the two loading ways apart, since both end with a picture of the
    // right size.
    const Case cases[] = {
        {"picture", "/media/preview-q1005.png", {160, 120}, false},
        {"animation", "/media/anim.gif", {40, 20}, true},
        // Not the animated path: only a lower-case ending counts, but the picture still shows.
        {"upper-case ending", "/media/anim.gif?x=.GIF", {40, 20}, false},
    };
    for (const auto& c : cases) {
        viewer = XWImagePreviewView::initWithFrame({{0, 0}, {320, 568}});
        viewer->initImageWithURL(standin.baseUrl() + c.path);
        // The panel must be up before the loop has run, that is, while the load is still pending.
        ASSERT_NE(viewer->hud, nullptr) << c.name;
        ASSERT_TRUE(loop().runUntilIdle()) << c.name;
        EXPECT_EQ(viewer->previewImageView->image()->size(), c.size) << c.name;
        EXPECT_EQ(viewer->previewImageView->isAnimating(), c.animated) << c.name;
        // The move from 488 to 508 shows that the layout ran for the fetched picture.
        EXPECT_EQ(viewer->saveImageButton->frame().origin.y, 508) << c.name;
        advance(1.5);
        EXPECT_EQ(viewer->hud, nullptr) << c.name;
    }
}

TEST_F(XWImagePreviewViewTest, AFailedLoadSaysSoAndKeepsThePlaceholder) {
    // One path ends in .gif, one in .png and one in neither, so failure is tried on the animated
    // and the ordinary way.
    for (const char* path : {"/media/none.gif", "/media/none.png", "/store/app"}) {
        viewer = XWImagePreviewView::initWithFrame({{0, 0}, {320, 568}});
        viewer->initImageWithURL(standin.baseUrl() + path);
        ASSERT_TRUE(loop().runUntilIdle()) << path;
        EXPECT_EQ(panelText(), "加载失败了哦!") << path;
        EXPECT_EQ(viewer->previewImageView->image()->name(), "thumb_pic.png") << path;
        advance(1.5);
        EXPECT_EQ(viewer->hud, nullptr) << path;
    }
}

TEST_F(XWImagePreviewViewTest, SavingWaitsForThePictureThenKeepsIt) {
    // Nothing has been loaded yet: the save must be refused, leave the album empty and keep the
    // button usable for another try.
    viewer->savePreviewImage();
    EXPECT_EQ(panelText(), "图片还没有加载完成");
    ASSERT_TRUE(loop().runUntilIdle());
    EXPECT_TRUE(PhotoAlbum::photos().empty());
    EXPECT_TRUE(viewer->saveImageButton->isEnabled());
    // Lets the refusal's panel close, so that the panel compared below belongs to the load.
    advance(1.5);

    viewer->initImageWithURL(standin.baseUrl() + "/media/preview-q1005.png");
    ASSERT_TRUE(loop().runUntilIdle());
    // Saving while the loading panel is still up reuses it.
    auto panel = viewer->hud;
    viewer->savePreviewImage();
    EXPECT_EQ(viewer->hud, panel);
    ASSERT_TRUE(loop().runUntilIdle());
    EXPECT_EQ(PhotoAlbum::photos().size(), 1u);
    EXPECT_EQ(panelText(), "成功保存到相册");
    // Selected and disabled together mark the picture as kept and stop a second tap from saving it
    // again.
    EXPECT_TRUE(viewer->saveImageButton->isSelected());
    EXPECT_FALSE(viewer->saveImageButton->isEnabled());
}

TEST_F(XWImagePreviewViewTest, ATapTellsADelegateThatListens) {
    // With no delegate set, a tap must simply pass.
    viewer->handleSingleTap();
    auto tapped = std::make_shared<Tapped>();
    viewer->setDelegate(tapped);
    viewer->handleSingleTap();
    EXPECT_EQ(tapped->taps, 1);
    // This delegate lacks the tap method, so the viewer has to find out whether its delegate
    // listens before calling; the earlier one must not be called either.
    auto deaf = std::make_shared<XWImagePreviewViewDelegate>();
    viewer->setDelegate(deaf);
    viewer->handleSingleTap();
    EXPECT_EQ(tapped->taps, 1);
}

TEST_F(XWImagePreviewViewTest, ThePictureIsDrawnCentredOnTheDarkViewer) {
    viewer->initImageWithURL(standin.baseUrl() + "/media/preview-q1005.png");
    ASSERT_TRUE(loop().runUntilIdle());
    // The loading panel has to be gone, or it could cover the pixels read below.
    advance(1.5);
    // At scale 1 a pixel is a point, so frame coordinates can be used as they are.
    Bitmap shot = ScreenRenderer::render(viewer.get(), 1);
    ASSERT_EQ(shot.width, 320);
    // Adds red, green and blue, from 0 to 765. With four bytes a pixel, (160, 284) starts at byte
    // (284 × 320 + 160) × 4 = 364160.
    auto pixel = [&](int x, int y) {
        const std::uint8_t* p = &shot.rgba[(size_t(y) * shot.width + x) * 4];
        return p[0] + p[1] + p[2];
    };
    // 160 by 120 fitted to 320 by 240, from 164 down; dark above and below.
    EXPECT_LT(pixel(160, 100), 60);
    // The picture ends at 164 + 240 = 404, so 450 lies below it.
    EXPECT_LT(pixel(160, 450), 60);
    EXPECT_GT(pixel(160, 284), 60);
    // Writes a picture for viewing only when the variable is set; nothing is checked on it.
    if (const char* dir = std::getenv("QWJDS_SHOT_DIR"))
        ScreenRenderer::writePng(viewer.get(), std::filesystem::path(dir) / "preview.png");
}

}  // namespace
