#pragma once

#include <memory>

#include "platform/uikit/UITableViewCell.h"

class UIImageView;
class UILabel;

// A row of the account functions or of the sign-up grade list: an icon and a text.
class MenuCell : public UITableViewCell {
  public:
    using UITableViewCell::UITableViewCell;

    const Outlets& outlets() override;

    std::shared_ptr<UIImageView> touxiang;
    std::shared_ptr<UILabel> GNname;
};
