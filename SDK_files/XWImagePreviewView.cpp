/*
 * Downloads one picture, decodes it and shows it in a zooming scroll view that covers the screen.
 * An address enters at initImageWithURL(), its bytes go through loaded(), and GIFs take a detour
 * through a background decode and showAnimated(); both ways end in
 * configPreviewImageViewWithImage(), which lays the picture out. The progress panel in hud is
 * shared by loading and saving, so it is created on demand and dropped in hudWasHidden().
 * pictureArrived_ keeps the placeholder from being saved. build() has to run before anything else,
 * since the other methods use the views it creates.
 */
#include "SDK_files/XWImagePreviewView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Dispatch.h"
#include "platform/imaging/ImageCodec.h"
#include "platform/kit/PhotoAlbum.h"
#include "platform/kit/ProgressPanel.h"
#include "platform/net/HttpClient.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITapGestureRecognizer.h"

namespace {

constexpr const char* kPlaceholder = "thumb_pic.png";
constexpr const char* kLoadFailed = "加载失败了哦!";
constexpr const char* kNotYetLoaded = "图片还没有加载完成";
constexpr double kHideDelay = 1.0;

std::shared_ptr<UIImage> imageOf(const Bitmap& bitmap) {
    auto image =
        std::make_shared<UIImage>(CGSize{double(bitmap.width), double(bitmap.height)}, 1.0, "");
    image->setBitmap(bitmap);
    return image;
}

// Half the room left, rounded down to a whole point; nothing when there is none.
double centred(double room, double size) {
    // Room 375 and size 100 leave 137.5, which becomes 137; room 320 and size 500 give -90, which
    // becomes 0.
    double offset = std::floor((room - size) / 2);
    return offset > 0 ? offset : 0;
}

}  // namespace

std::shared_ptr<XWImagePreviewView> XWImagePreviewView::initWithFrame(const CGRect& frame) {
    auto viewer = std::make_shared<XWImagePreviewView>(frame);
    // build() hands out shared pointers to the viewer, which do not exist yet while the
    // constructor runs, hence the separate step.
    viewer->build();
    return viewer;
}

XWImagePreviewView::XWImagePreviewView(const CGRect& frame) : UIView(frame) {
    // The layout follows the screen, not the given frame, which resetLayoutByPreviewImageView()
    // replaces during build().
    CGRect screen = UIScreen::mainScreen()->bounds();
    previewWidth_ = screen.size.width;
    previewHeight_ = screen.size.height;
}

void XWImagePreviewView::build() {
    auto me = self<XWImagePreviewView>();
    imageScrollView = std::make_shared<UIScrollView>(CGRect{});
    imageScrollView->setDelegate(me);
    imageScrollView->setBounces(true);
    imageScrollView->setShowsHorizontalScrollIndicator(false);
    imageScrollView->setShowsVerticalScrollIndicator(false);
    imageScrollView->setBackgroundColor(UIColor::colorWithWhite(0, 0.9));
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->addTarget(me, &XWImagePreviewView::handleSingleTap);
    imageScrollView->addGestureRecognizer(tap);
    addSubview(imageScrollView);

    previewImageView = std::make_shared<UIImageView>(CGRect{{0, 0}, {320, 320}});
    previewImageView->setImage(UIImage::imageNamed(kPlaceholder));
    imageScrollView->addSubview(previewImageView);
    resetLayoutByPreviewImageView();

    // The button is a child of the viewer and not of the scroll view, so it neither scrolls nor
    // zooms with the picture. It is added last to lie on top.
    saveImageButton = UIButton::buttonWithType(UIButtonType::Custom);
    saveImageButton->setFrame({{previewWidth_ - 70, previewHeight_ - 80}, {49, 36}});
    saveImageButton->setImage(UIImage::imageNamed("icon_save.png"), UIControlState::Normal);
    saveImageButton->setImage(UIImage::imageNamed("icon_save_active.png"),
                              UIControlState::Selected);
    saveImageButton->addTarget(me, &XWImagePreviewView::savePreviewImage,
                               UIControlEvents::TouchUpInside);
    addSubview(saveImageButton);
}

void XWImagePreviewView::initImageWithURL(const std::string& address) {
    showProgressHUD();
    // Only the last three characters count, in lower case: "a.gif" is decoded as an animation,
    // while "a.GIF" is read as a still image.
    bool gif = address.ends_with("gif");
    // The callbacks hold the viewer weakly: if it is closed during the download, the answer is
    // dropped.
    std::weak_ptr<XWImagePreviewView> weak = self<XWImagePreviewView>();
    auto failed = [weak](const HttpResponse&) {
        if (auto viewer = weak.lock()) viewer->showCompletedHUD(kLoadFailed);
    };
    HttpClient client("", {.maxBodyBytes = kMaxBytes});
    client.get(
        address,
        [weak, gif](const HttpResponse& response) {
            if (auto viewer = weak.lock()) viewer->loaded(response.body, gif);
        },
        failed);
}

void XWImagePreviewView::loaded(const std::string& body, bool gif) {
    std::weak_ptr<XWImagePreviewView> weak = self<XWImagePreviewView>();
    if (!gif) {
        auto image = UIImage::imageWithData(body);
        // On failure the placeholder stays and pictureArrived_ remains false, so saving is still
        // refused.
        if (!image) return showCompletedHUD(kLoadFailed);
        previewImageView->setImage(image);
        pictureArrived_ = true;
        return configPreviewImageViewWithImage(image);
    }
    // Animated pictures are decoded away from the main thread.
    dispatchAsyncBackground([weak, body] {
        auto animation = ImageCodec::decodeGif(body);
        dispatchAsyncMain([weak, animation] {
            // The viewer is locked only back on the main thread, where views may be touched.
            auto viewer = weak.lock();
            if (!viewer) return;
            // An animation without frames counts as a failure too; showAnimated() relies on there
            // being a first one.
            if (!animation || animation->frames.empty())
                return viewer->showCompletedHUD(kLoadFailed);
            viewer->showAnimated(*animation);
        });
    });
}

void XWImagePreviewView::showAnimated(const AnimatedImage& animation) {
    std::vector<std::shared_ptr<UIImage>> frames;
    double duration = 0;
    for (size_t i = 0; i < animation.frames.size(); ++i) {
        frames.push_back(imageOf(animation.frames[i]));
        // A frame without a duration of its own counts as 0.1 seconds: three frames with durations
        // 0.2 and 0.3 make 0.6 in total.
        duration += i < animation.durations.size() ? animation.durations[i] : 0.1;
    }
    // The first frame is also set as the plain image, since savePreviewImage() takes its bitmap
    // from there.
    previewImageView->setImage(frames.front());
    previewImageView->setAnimationImages(frames);
    previewImageView->setAnimationDuration(duration);
    previewImageView->startAnimating();
    pictureArrived_ = true;
    configPreviewImageViewWithImage(frames.front());
}

void XWImagePreviewView::configPreviewImageViewWithImage(const std::shared_ptr<UIImage>& image) {
    // The layout reads the picture's size from this frame, so it must be set first. A null image
    // keeps the present size.
    if (image) {
        CGRect frame = previewImageView->frame();
        frame.size = image->size();
        previewImageView->setFrame(frame);
    }
    resetLayoutByPreviewImageView();
    if (hud) hud->hide(true, kHideDelay);
}

void XWImagePreviewView::resetLayoutByPreviewImageView() {
    setFrame({{0, 0}, {previewWidth_, previewHeight_}});
    imageScrollView->setFrame({{0, 0}, {previewWidth_, previewHeight_}});
    // Still null on the first pass, because build() lays out before it creates the button.
    if (saveImageButton)
        saveImageButton->setFrame({{previewWidth_ - 70, previewHeight_ - 60}, {49, 36}});
    // Limits and scale go back to 1 before the picture is measured, because zooming also scales
    // the frame of the zoomed view.
    imageScrollView->setMinimumZoomScale(1);
    imageScrollView->setMaximumZoomScale(1);
    imageScrollView->setZoomScale(1);

    CGSize bounds = imageScrollView->bounds().size;
    CGSize picture = previewImageView->frame().size;
    previewImageView->setFrame(
        {{centred(bounds.width, picture.width), centred(bounds.height, picture.height)}, picture});
    imageScrollView->setContentSize(picture);
    imageScrollView->setContentOffset({0, 0});
    // A picture without width or height cannot be fitted.
    if (picture.width <= 0 || picture.height <= 0) return;
    // The smaller ratio makes the whole picture visible. On a 320 x 568 screen a 640 x 480 picture
    // gives min(0.5, 1.18) = 0.5 and is shown at 320 x 240.
    double fit = std::min(bounds.width / picture.width, bounds.height / picture.height);
    // The maximum is raised before the minimum, since a small picture's fit lies above the 1 set
    // earlier: 100 x 100 on that screen gives 3.2, with a maximum of 6.4. The floor of 2 lets
    // large pictures grow to double their own size.
    imageScrollView->setMaximumZoomScale(std::max(2 * fit, 2.0));
    imageScrollView->setMinimumZoomScale(fit);
    imageScrollView->setZoomScale(fit);
    centerPreviewImageView();
}

void XWImagePreviewView::centerPreviewImageView() {
    CGSize room = imageScrollView->bounds().size;
    CGRect frame = previewImageView->frame();
    // Works on the zoomed frame: 320 x 240 in a room of 320 x 568 goes to (0, 164). A side larger
    // than the room starts at 0, so that scrolling reaches all of it.
    CGRect centre{{frame.size.width < room.width ? centred(room.width, frame.size.width) : 0,
                   frame.size.height < room.height ? centred(room.height, frame.size.height) : 0},
                  frame.size};
    if (!(centre == frame)) previewImageView->setFrame(centre);
}

std::shared_ptr<UIView> XWImagePreviewView::viewForZoomingInScrollView(
    const std::shared_ptr<UIScrollView>&) {
    return previewImageView;
}

void XWImagePreviewView::scrollViewDidZoom(const std::shared_ptr<UIScrollView>&) {
    // Each zoom step changes the frame's size, so the margins have to be worked out again.
    centerPreviewImageView();
}

void XWImagePreviewView::handleSingleTap() {
    // Nothing happens when the delegate is gone or does not implement the tap interface.
    if (auto told = std::dynamic_pointer_cast<XWImagePreviewViewTapDelegate>(delegate()))
        told->didTapPreviewView();
}

void XWImagePreviewView::savePreviewImage() {
    // Until the picture is there only the placeholder could be saved.
    if (!pictureArrived_) return showCompletedHUD(kNotYetLoaded);
    auto image = previewImageView->image();
    const auto& bitmap = image ? image->bitmap() : std::nullopt;
    // An image may come without a bitmap; that is reported like a picture that has not arrived.
    if (!bitmap) return showCompletedHUD(kNotYetLoaded);
    showProgressHUD();
    std::weak_ptr<XWImagePreviewView> weak = self<XWImagePreviewView>();
    PhotoAlbum::save(*bitmap, [weak](const std::string& error) {
        auto viewer = weak.lock();
        if (!viewer) return;
        // An empty error text means success. The button is then disabled, so the same picture is
        // not saved a second time with it.
        if (!error.empty()) return viewer->showCompletedHUD(error);
        viewer->saveImageButton->setSelected(true);
        viewer->saveImageButton->setEnabled(false);
        viewer->showCompletedHUD("成功保存到相册");
    });
}

void XWImagePreviewView::showProgressHUD() {
    // One panel serves at a time: a result message reuses the panel that showed the progress.
    if (hud) return;
    hud = std::make_shared<ProgressPanel>(self<UIView>());
    addSubview(hud);
    // hudWasHidden() must be reached through this delegate, or hud would stay set and later calls
    // would show nothing new.
    hud->setDelegate(self<NSObject>());
    hud->show(true);
}

void XWImagePreviewView::showCompletedHUD(const std::string& text) {
    showProgressHUD();
    hud->setLabelText(text);
    hud->setMode(ProgressPanelMode::Text);
    hud->hide(true, kHideDelay);
}

void XWImagePreviewView::hudWasHidden(const std::shared_ptr<ProgressPanel>& panel) {
    if (panel) panel->removeFromSuperview();
    // Compared first, so that the late end of an older panel does not drop a newer one.
    if (panel == hud) hud.reset();
}
