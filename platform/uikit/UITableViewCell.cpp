/*
 * Builds a row's view from a content view, with labels and an image made on demand, and an
 * accessory and a background beside it as direct subviews of the cell. Adding or replacing a part
 * asks for layout, and layoutSubviews then shares out the width from the right edge inwards. Taps
 * that the subviews leave are passed to the enclosing table.
 */
#include "platform/uikit/UITableViewCell.h"

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableView.h"

namespace {
constexpr double kMargin = 15;
}

UITableViewCell::UITableViewCell() : contentView_(std::make_shared<UIView>()) {
    addSubview(contentView_);
}

UITableViewCell::UITableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell() {
    style_ = style;
    reuseIdentifier_ = std::move(reuseIdentifier);
    // A starting size only; the table sets the real frame when it shows the row.
    setFrame(CGRectMake(0, 0, 320, 44));
}

std::shared_ptr<UILabel> UITableViewCell::textLabel() {
    if (!textLabel_) {
        textLabel_ = std::make_shared<UILabel>();
        contentView_->addSubview(textLabel_);
        setNeedsLayout();
    }
    return textLabel_;
}

// Callers must expect null for the default style. Once this label exists, the text label gives up
// half its width to it, or part of its height in the subtitle style.
std::shared_ptr<UILabel> UITableViewCell::detailTextLabel() {
    if (style_ == UITableViewCellStyle::Default) return nullptr;
    if (!detailTextLabel_) {
        detailTextLabel_ = std::make_shared<UILabel>();
        if (style_ != UITableViewCellStyle::Subtitle)
            detailTextLabel_->setTextAlignment(NSTextAlignment::Right);
        contentView_->addSubview(detailTextLabel_);
        setNeedsLayout();
    }
    return detailTextLabel_;
}

std::shared_ptr<UIImageView> UITableViewCell::imageView() {
    if (!imageView_) {
        imageView_ = std::make_shared<UIImageView>();
        // Index 0 keeps the image beneath the labels, whichever was made first.
        contentView_->insertSubview(imageView_, 0);
        setNeedsLayout();
    }
    return imageView_;
}

void UITableViewCell::setAccessoryView(std::shared_ptr<UIView> view) {
    if (accessoryView_) accessoryView_->removeFromSuperview();
    accessoryView_ = std::move(view);
    if (accessoryView_) addSubview(accessoryView_);
    setNeedsLayout();
}

void UITableViewCell::setBackgroundView(std::shared_ptr<UIView> view) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    if (backgroundView_) insertSubview(backgroundView_, 0);
    setNeedsLayout();
}

// The animated flag is ignored; the state changes at once.
void UITableViewCell::setSelected(bool selected, bool) {
    setShown(selected_, selected);
}

void UITableViewCell::setHighlighted(bool highlighted, bool) {
    setShown(highlighted_, highlighted);
}

void UITableViewCell::prepareForReuse() {
    setSelected(false, false);
    setHighlighted(false, false);
}

void UITableViewCell::setFrame(const CGRect& frame) {
    // Comes first because the layout below reads the bounds that follow from the new frame.
    UIView::setFrame(frame);
    // The standard views follow at once; a subclass's own layout waits for the layout pass.
    UITableViewCell::layoutSubviews();
}

void UITableViewCell::layoutSubviews() {
    CGSize size = bounds().size;
    double right = size.width;
    if (accessoryView_) {
        CGSize a = accessoryView_->bounds().size;
        // An accessory 20 wide in a cell of 320 leaves 285 for the content and sits at 292.5, with
        // half a margin on either side.
        right -= a.width + kMargin;
        accessoryView_->setFrame(
            CGRectMake(right + kMargin / 2, (size.height - a.height) / 2, a.width, a.height));
    }
    if (backgroundView_) backgroundView_->setFrame({{0, 0}, size});
    if (!contentView_) return;
    contentView_->setFrame(CGRectMake(0, 0, right, size.height));
    double x = kMargin;
    // An image view without an image takes no room. With one, it is a square as high as the cell,
    // and in a cell 44 high the text starts at 74 instead of 15.
    if (imageView_ && imageView_->image()) {
        imageView_->setFrame(CGRectMake(kMargin, 0, size.height, size.height));
        x += size.height + kMargin;
    }
    // Never negative, even when accessory and image use up a narrow cell.
    double width = std::max(right - x - kMargin, 0.0);
    bool subtitle = style_ == UITableViewCellStyle::Subtitle;
    if (textLabel_) {
        // In a cell of 320 by 44 with no image or accessory, width is 290: side by side, each
        // label gets 145, the detail starting at 160. A subtitle cell stacks them at full width,
        // 24.2 and 19.8 high.
        double w = detailTextLabel_ && !subtitle ? width / 2 : width;
        textLabel_->setFrame(CGRectMake(x, 0, w, subtitle ? size.height * 0.55 : size.height));
    }
    if (!detailTextLabel_) return;
    if (subtitle)
        detailTextLabel_->setFrame(CGRectMake(x, size.height * 0.55, width, size.height * 0.45));
    else
        detailTextLabel_->setFrame(CGRectMake(x + width / 2, 0, width / 2, size.height));
}

// Subviews get the tap first, so a control inside the cell does not select the row. The table must
// be the direct superview; a cell outside one leaves the tap unhandled.
bool UITableViewCell::receiveTap(CGPoint point) {
    if (UIView::receiveTap(point)) return true;
    auto* table = dynamic_cast<UITableView*>(superview());
    return table && table->cellTapped(*this);
}
