#pragma once

#include <memory>

#include "platform/uikit/UITableViewCell.h"

class UILabel;

// A row of the grade or the term list: a text only.
class GradeAndSemesterCell : public UITableViewCell {
  public:
    using UITableViewCell::UITableViewCell;

    const Outlets& outlets() override;

    std::shared_ptr<UILabel> GandSname;
};
