/*
 * Declares a view that holds an image, an optional highlighted image and a list of animation
 * frames. After construction its own state is written only through setShown, so a new property
 * that affects the display belongs on the same path.
 */
#pragma once

#include <memory>
#include <vector>

#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIView.h"

enum class UIViewContentMode {
    ScaleToFill,
    ScaleAspectFit,
    ScaleAspectFill,
    Center,
    Top,
    Bottom,
    Left,
    Right
};

// A view of one image, or of a sequence of images when animating. Takes no touches unless told.
class UIImageView : public UIView {
  public:
    explicit UIImageView(const CGRect& frame = {});
    // Null is accepted and gives a view of empty size.
    explicit UIImageView(std::shared_ptr<UIImage> image);

    // Returns a reference to the member, so copy the pointer to keep this image past the next
    // setImage.
    const std::shared_ptr<UIImage>& image() const { return image_; }
    void setImage(std::shared_ptr<UIImage> image) { setShown(image_, std::move(image)); }
    const std::shared_ptr<UIImage>& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(std::shared_ptr<UIImage> image) {
        setShown(highlightedImage_, std::move(image));
    }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { setShown(highlighted_, highlighted); }
    UIViewContentMode contentMode() const { return mode_; }
    void setContentMode(UIViewContentMode mode) { setShown(mode_, mode); }
    const std::vector<std::shared_ptr<UIImage>>& animationImages() const { return frames_; }
    // Does not start or stop the animation; that flag is written only by the two methods below.
    void setAnimationImages(std::vector<std::shared_ptr<UIImage>> frames) {
        setShown(frames_, std::move(frames));
    }
    double animationDuration() const { return duration_; }
    void setAnimationDuration(double duration) { setShown(duration_, duration); }
    // Without frames the view ends up not animating, so set the frames first.
    void startAnimating() { setShown(animating_, !frames_.empty()); }
    void stopAnimating() { setShown(animating_, false); }
    bool isAnimating() const { return animating_; }

    CGSize sizeThatFits(CGSize size) const override;
    void drawRect(const CGRect& rect) override;

  private:
    // Null means that sizeThatFits returns the size it was offered.
    std::shared_ptr<UIImage> image_;
    // Drawn only while highlighted_ is set; when null, image_ is drawn in that state too.
    std::shared_ptr<UIImage> highlightedImage_;
    bool highlighted_ = false;
    UIViewContentMode mode_ = UIViewContentMode::ScaleToFill;
    std::vector<std::shared_ptr<UIImage>> frames_;
    double duration_ = 0;
    bool animating_ = false;
};
