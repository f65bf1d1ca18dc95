#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UIView.h"

class UIImageView;
class UILabel;

enum class UITableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class UITableViewCellSelectionStyle { None, Blue, Gray, Default };
enum class UITableViewCellAccessoryType {
    None,
    DisclosureIndicator,
    DetailDisclosureButton,
    Checkmark
};

// A row's view. Its reuse identifier files it in its table's pool of cells for reuse once it
// scrolls out. The standard label and image views are made on first use inside the content
// view. A tap that no subview takes selects the row (see UITableView).
class UITableViewCell : public UIView {
  public:
    UITableViewCell();
    UITableViewCell(UITableViewCellStyle style, std::string reuseIdentifier);

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }
    UITableViewCellStyle style() const { return style_; }

    const std::shared_ptr<UIView>& contentView() const { return contentView_; }
    std::shared_ptr<UILabel> textLabel();
    // None for the default style, which has no detail line.
    std::shared_ptr<UILabel> detailTextLabel();
    std::shared_ptr<UIImageView> imageView();

    UITableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(UITableViewCellSelectionStyle style) {
        setShown(selectionStyle_, style);
    }
    UITableViewCellAccessoryType accessoryType() const { return accessory_; }
    void setAccessoryType(UITableViewCellAccessoryType type) { setShown(accessory_, type); }
    const std::shared_ptr<UIView>& accessoryView() const { return accessoryView_; }
    void setAccessoryView(std::shared_ptr<UIView> view);
    const std::shared_ptr<UIView>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<UIView> view);
    const std::shared_ptr<UIView>& selectedBackgroundView() const { return selectedBackground_; }
    void setSelectedBackgroundView(std::shared_ptr<UIView> view) {
        setShown(selectedBackground_, std::move(view));
    }

    bool isSelected() const { return selected_; }
    void setSelected(bool selected) { setSelected(selected, false); }
    virtual void setSelected(bool selected, bool animated);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated);
    // Before the table hands the cell out again: selection and highlight are cleared.
    virtual void prepareForReuse();

    void setFrame(const CGRect& frame) override;
    void layoutSubviews() override;
    bool receiveTap(CGPoint point) override;

  private:
    std::string reuseIdentifier_;
    UITableViewCellStyle style_ = UITableViewCellStyle::Default;
    std::shared_ptr<UIView> contentView_;
    std::shared_ptr<UILabel> textLabel_;
    std::shared_ptr<UILabel> detailTextLabel_;
    std::shared_ptr<UIImageView> imageView_;
    std::shared_ptr<UIView> accessoryView_;
    std::shared_ptr<UIView> backgroundView_;
    std::shared_ptr<UIView> selectedBackground_;
    UITableViewCellSelectionStyle selectionStyle_ = UITableViewCellSelectionStyle::Blue;
    UITableViewCellAccessoryType accessory_ = UITableViewCellAccessoryType::None;
    bool selected_ = false;
    bool highlighted_ = false;
};
