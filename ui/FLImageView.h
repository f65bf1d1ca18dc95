#pragma once

#include "platform/uikit/UIImageView.h"
#include "ui/FLRemoteView.h"

// An image view that shows the remote image loader's picture of its address.
class FLImageView : public FLRemoteView<UIImageView> {
  public:
    explicit FLImageView(const CGRect& frame = {});

  protected:
    void showImage(const std::shared_ptr<UIImage>& image) override;
    std::shared_ptr<UIImage> shownImage() const override;
    void clearImage() override;
};
