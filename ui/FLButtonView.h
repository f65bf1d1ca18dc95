#pragma once

#include "platform/uikit/UIButton.h"
#include "ui/FLRemoteView.h"

// A button whose normal-state image is the remote image loader's picture of its address.
class FLButtonView : public FLRemoteView<UIButton> {
  public:
    explicit FLButtonView(const CGRect& frame = {});

  protected:
    void showImage(const std::shared_ptr<UIImage>& image) override;
    std::shared_ptr<UIImage> shownImage() const override;
    void clearImage() override;
};
