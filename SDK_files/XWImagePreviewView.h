#pragma once

#include <memory>
#include <string>

#include "platform/kit/ProgressPanelDelegate.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIScrollViewDelegate.h"
#include "platform/uikit/UIView.h"

class ProgressPanel;
class UIButton;
class UIImageView;
class UIScrollView;

// Told of a single tap on the preview; optional.
struct XWImagePreviewViewDelegate {
    virtual ~XWImagePreviewViewDelegate() = default;
};
struct XWImagePreviewViewTapDelegate : XWImagePreviewViewDelegate {
    virtual void didTapPreviewView() = 0;
};

// A full-screen viewer of one remote picture (an animated GIF or any other image): fitted to
// the screen, zoomable up to twice the fit, with a button that saves it to the photo album.
class XWImagePreviewView : public UIView,
                           public UIScrollViewDelegate::ViewForZooming,
                           public UIScrollViewDelegate::DidZoom,
                           public ProgressPanelDelegate {
  public:
    // Larger downloads are cut off as failures; the decoder's caps apply besides.
    static constexpr std::size_t kMaxBytes = 8 * 1024 * 1024;

    // Builds the whole viewer.
    static std::shared_ptr<XWImagePreviewView> initWithFrame(const CGRect& frame);
    explicit XWImagePreviewView(const CGRect& frame);

    void initImageWithURL(const std::string& address);
    void savePreviewImage();
    void handleSingleTap();

    std::shared_ptr<UIView> viewForZoomingInScrollView(
        const std::shared_ptr<UIScrollView>& scrollView) override;
    void scrollViewDidZoom(const std::shared_ptr<UIScrollView>& scrollView) override;
    void hudWasHidden(const std::shared_ptr<ProgressPanel>& panel) override;

    // Lays the picture out fitted to the viewer.
    void configPreviewImageViewWithImage(const std::shared_ptr<UIImage>& image);

    double previewWidth() const { return previewWidth_; }
    double previewHeight() const { return previewHeight_; }
    std::shared_ptr<XWImagePreviewViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<XWImagePreviewViewDelegate>& delegate) {
        delegate_ = delegate;
    }

    std::shared_ptr<UIScrollView> imageScrollView;
    std::shared_ptr<UIImageView> previewImageView;
    std::shared_ptr<UIButton> saveImageButton;
    std::shared_ptr<ProgressPanel> hud;

  private:
    void build();
    void resetLayoutByPreviewImageView();
    void centerPreviewImageView();
    void showProgressHUD();
    void showCompletedHUD(const std::string& text);
    void loaded(const std::string& body, bool gif);
    void showAnimated(const AnimatedImage& animation);

    double previewWidth_ = 0;
    double previewHeight_ = 0;
    // Whether the picture itself, not the placeholder, is shown.
    bool pictureArrived_ = false;
    std::weak_ptr<XWImagePreviewViewDelegate> delegate_;
};
