#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UITableViewCell.h"

class UIActivityIndicatorView;
class UILabel;

// The last row of a list that loads more rows on demand: a spinner beside a tip. It never
// shows a selection.
class GetMoreCell : public UITableViewCell {
  public:
    GetMoreCell() = default;
    GetMoreCell(UITableViewCellStyle style, std::string reuseIdentifier);

    const Outlets& outlets() override;

    void setSelected(bool selected, bool animated) override;
    void ShowLoading();
    void HiddenLoading();
    // 1: the tip dark grey and the spinner grey, for a light list; other values change nothing.
    void update(int style);
    static double Height() { return 35; }

    std::shared_ptr<UIActivityIndicatorView> aivLoading;
    std::shared_ptr<UILabel> labTips;
};
