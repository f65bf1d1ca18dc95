#pragma once

#include <memory>

#include "platform/uikit/UITableViewCell.h"

class UILabel;

// A unit header row of the section list: only a title.
class QWJ_Section_UnitCell : public UITableViewCell {
  public:
    using UITableViewCell::UITableViewCell;

    const Outlets& outlets() override;

    std::shared_ptr<UILabel> titleLab;
};
