/*
 * Makes a custom button and styles it through setters that store a value and pass it on to the
 * button. The type picks the images and the insets. The factories run through made, which sets the
 * type's defaults first and then applies the caller's title or image over them. initWithType has
 * to come before any setter that touches the button, because it creates it.
 */
#include "ui/NavBarButtonItem.h"

#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"

namespace {

// The first name is the button's normal image; the other two are background images that
// setHighlightedWhileSwitch chooses between.
struct TypeImages {
    const char* image;
    const char* highlighted;
    const char* plain;
};

// Images by item type; other types have none.
const TypeImages* imagesFor(std::int32_t type) {
    static const TypeImages plain = {"bar_button_item.png", "bar_button_item_s.png",
                                     "bar_button_item.png"};
    static const TypeImages back = {"后退按钮.png", "backP.png", "后退按钮.png"};
    if (type == NavBarButtonItem::kPlain) return &plain;
    if (type == NavBarButtonItem::kBack) return &back;
    return nullptr;
}

// Passes a null name on as a null image, so a type without images clears the button's image
// instead of looking one up.
std::shared_ptr<UIImage> named(const char* name) {
    return name ? UIImage::imageNamed(name) : nullptr;
}

// Title and title colour are set for these states one by one, next to the normal state.
constexpr unsigned kPressedStates[] = {UIControlState::Highlighted, UIControlState::Selected};

}  // namespace

// Each call makes a new button, so actions added to an earlier one do not carry over. The normal
// title colour is a blue, about (0.25, 0.52, 0.96), and the pressed one a dark grey.
void NavBarButtonItem::initWithType(std::int32_t type, const CGRect& rect) {
    button_ = UIButton::buttonWithType(UIButtonType::Custom);
    setItemType(type);
    setFont(UIFont::systemFontOfSize(15));
    setNormalColor(UIColor::colorWithRed(63 / 255.0, 133 / 255.0, 246 / 255.0, 1));
    setSelectedColor(UIColor::colorWithWhite(1.0 / 3, 1));
    button_->setFrame(rect);
}

std::shared_ptr<NavBarButtonItem> NavBarButtonItem::made(std::int32_t type, const CGRect& rect,
                                                         const std::string* title,
                                                         const std::string* image,
                                                         TargetAction action) {
    // The image comes after initWithType because setItemType puts the type's own image on the
    // button; in the other order the caller's image would be lost.
    auto item = std::make_shared<NavBarButtonItem>();
    item->initWithType(type, rect);
    if (title) item->setTitle(*title);
    if (image) item->setImage(*image);
    item->setTarget(std::move(action));
    return item;
}

// Replaces the normal image, including one given through setImage, while image_ keeps the name
// given there.
void NavBarButtonItem::setItemType(std::int32_t type) {
    itemType_ = type;
    const TypeImages* images = imagesFor(type);
    button_->setImage(named(images ? images->image : nullptr), UIControlState::Normal);
    titleOffsetWithType();
}

// The insets run top, left, bottom, right, so a back item gets 5 points on the left. A type other
// than plain or back leaves the insets as they are.
void NavBarButtonItem::titleOffsetWithType() {
    if (itemType_ == kPlain) button_->setContentEdgeInsets({0, 0, 0, 0});
    if (itemType_ == kBack) button_->setContentEdgeInsets({0, 5, 0, 0});
}

void NavBarButtonItem::setTitle(const std::string& title) {
    title_ = title;
    button_->setTitle(title, UIControlState::Normal);
    for (unsigned state : kPressedStates) button_->setTitle(title, state);
    titleOffsetWithType();
}

void NavBarButtonItem::setImage(const std::string& name) {
    image_ = name;
    button_->setImage(UIImage::imageNamed(name), UIControlState::Normal);
}

void NavBarButtonItem::setFont(std::shared_ptr<UIFont> font) {
    font_ = std::move(font);
    button_->titleLabel()->setFont(font_);
}

void NavBarButtonItem::setNormalColor(std::shared_ptr<UIColor> color) {
    normalColor_ = std::move(color);
    button_->setTitleColor(normalColor_, UIControlState::Normal);
}

void NavBarButtonItem::setSelectedColor(std::shared_ptr<UIColor> color) {
    selectedColor_ = std::move(color);
    for (unsigned state : kPressedStates) button_->setTitleColor(selectedColor_, state);
}

// Changes the background image, not the image that setItemType and setImage set. A type without
// images gets a null background.
void NavBarButtonItem::setHighlightedWhileSwitch(bool highlighted) {
    const TypeImages* images = imagesFor(itemType_);
    const char* name = images ? (highlighted ? images->highlighted : images->plain) : nullptr;
    button_->setBackgroundImage(named(name), UIControlState::Normal);
}

void NavBarButtonItem::setTarget(TargetAction action) {
    button_->addTarget(std::move(action), UIControlEvents::TouchUpInside);
}
