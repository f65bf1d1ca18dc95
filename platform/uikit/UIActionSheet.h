#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/AlertPanel.h"
#include "platform/uikit/UIActionSheetDelegate.h"

// A sheet of choices: the destructive button first when there is one, then the other buttons,
// then the cancel button last.
class UIActionSheet : public AlertPanel {
  public:
    UIActionSheet() = default;
    // Empty titles mean no such button.
    UIActionSheet(std::string title, const std::shared_ptr<NSObject>& delegate,
                  const std::string& cancelButtonTitle, const std::string& destructiveButtonTitle,
                  const std::vector<std::string>& otherButtonTitles = {});

    int destructiveButtonIndex() const { return destructive_; }
    void showInView(const std::shared_ptr<UIView>& view);
    // The view it was shown in.
    UIView* shownInView() const { return shownIn_.lock().get(); }

    std::string shownText() const override { return title(); }

  protected:
    void notifyClicked(int index) override;
    void notifyDismissed(int index) override;

  private:
    int destructive_ = -1;
    std::weak_ptr<UIView> shownIn_;
};
