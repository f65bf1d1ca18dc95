/*
 * Keeps a button's titles, colours and images in one map per kind, keyed by control state, and
 * picks from them what to show and draw. Setters go through setForState and getters through
 * lookup, which falls back to other states when there is no exact entry. The title label mirrors
 * the current title and colour, so whatever changes the state or those two maps calls refreshTitle
 * afterwards. Drawing reads the maps directly and takes only the font from the label.
 */
#include "platform/uikit/UIButton.h"

#include <algorithm>

UIButton::UIButton(const CGRect& frame)
    : UIControl(frame), titleLabel_(std::make_shared<UILabel>()) {
    titleLabel_->setFont(UIFont::boldSystemFontOfSize(15));
    titleLabel_->setTextAlignment(NSTextAlignment::Center);
    titleLabel_->setTextColor(UIColor::whiteColor());
    titleLabel_->setDrawingHost(this);
}

UIButton::~UIButton() {
    // The label is shared and can outlive the button, so it must not keep a pointer to it.
    titleLabel_->setDrawingHost(nullptr);
}

std::shared_ptr<UIButton> UIButton::buttonWithType(UIButtonType type) {
    auto button = std::make_shared<UIButton>();
    button->setShown(button->type_, type);
    if (type == UIButtonType::RoundedRect) {
        button->setTitleColor(UIColor::tintColor(), UIControlState::Normal);
    }
    return button;
}

template <class V>
V UIButton::lookup(const std::map<unsigned, V>& values, unsigned state) {
    // An exact entry wins, even for a combination. Otherwise selected plus highlighted, with
    // entries only for highlighted and normal, gives the highlighted one: disabled is not in the
    // state, selected has no entry.
    if (auto exact = values.find(state); exact != values.end()) return exact->second;
    // A combined state falls back to its single states in the framework's order of preference.
    for (unsigned single :
         {UIControlState::Disabled, UIControlState::Selected, UIControlState::Highlighted}) {
        if (!(state & single)) continue;
        if (auto found = values.find(single); found != values.end()) return found->second;
    }
    if (auto normal = values.find(UIControlState::Normal); normal != values.end())
        return normal->second;
    // Nothing set at all: an empty title, or a null colour or image, which callers check for.
    return V();
}

template <class V>
void UIButton::setForState(std::map<unsigned, V>& values, V value, unsigned state) {
    auto found = values.find(state);
    // Only the state's own entry is compared. A first value is stored and redrawn even if it
    // equals what the fallback already showed.
    if (found != values.end() && DisplayChanges::same(found->second, value)) return;
    values[state] = std::move(value);
    displayChanged();
}

void UIButton::setTitle(const std::string& title, unsigned state) {
    setForState(titles_, title, state);
    refreshTitle();
}
std::string UIButton::titleForState(unsigned state) const {
    return lookup(titles_, state);
}

void UIButton::setTitleColor(std::shared_ptr<UIColor> color, unsigned state) {
    setForState(titleColors_, std::move(color), state);
    refreshTitle();
}
std::shared_ptr<UIColor> UIButton::titleColorForState(unsigned state) const {
    return lookup(titleColors_, state);
}

void UIButton::setImage(std::shared_ptr<UIImage> image, unsigned state) {
    setForState(images_, std::move(image), state);
}
std::shared_ptr<UIImage> UIButton::imageForState(unsigned state) const {
    return lookup(images_, state);
}

void UIButton::setBackgroundImage(std::shared_ptr<UIImage> image, unsigned state) {
    setForState(backgrounds_, std::move(image), state);
}
std::shared_ptr<UIImage> UIButton::backgroundImageForState(unsigned state) const {
    return lookup(backgrounds_, state);
}

std::string UIButton::currentImageName() const {
    auto image = currentImage();
    return image ? image->name() : "";
}

std::string UIButton::currentBackgroundImageName() const {
    auto image = currentBackgroundImage();
    return image ? image->name() : "";
}

// Looks for exact entries without lookup's fallback. A title alone does not count as a look.
bool UIButton::hasOwnLook(unsigned state) const {
    return titleColors_.count(state) || images_.count(state) || backgrounds_.count(state);
}

void UIButton::setEnabled(bool enabled) {
    // The base class goes first, because refreshTitle looks the title up by the current state.
    UIControl::setEnabled(enabled);
    refreshTitle();
}
void UIButton::setSelected(bool selected) {
    UIControl::setSelected(selected);
    refreshTitle();
}
void UIButton::setHighlighted(bool highlighted) {
    UIControl::setHighlighted(highlighted);
    refreshTitle();
}

void UIButton::refreshTitle() {
    titleLabel_->setText(currentTitle());
    // With no colour found the label keeps its last one, which is the constructor's white until a
    // colour is set.
    if (auto color = currentTitleColor()) titleLabel_->setTextColor(color);
}

// Ignores the offered size. Widths add up and the taller part sets the height: a 40 by 18 title, a
// 20 by 24 image and content insets of 5 all round give 70 by 34. The background's size counts
// only when title and image both have zero width.
CGSize UIButton::sizeThatFits(CGSize) const {
    CGSize title = titleLabel_->sizeThatFits({0, 0});
    CGSize image = currentImage() ? currentImage()->size() : CGSize{};
    if (auto background = currentBackgroundImage();
        background && title.width == 0 && image.width == 0)
        image = background->size();
    return {title.width + image.width + contentInsets_.left + contentInsets_.right,
            std::max(title.height, image.height) + contentInsets_.top + contentInsets_.bottom};
}

void UIButton::drawRect(const CGRect& rect) {
    UIControl::drawRect(rect);
    auto* context = DrawingContext::current();
    if (!context) return;
    // Painted back to front: background stretched over the whole rect, image at its own size about
    // the centre, title last.
    if (auto background = currentBackgroundImage()) context->drawImage(background, rect);
    if (auto image = currentImage()) {
        CGSize s = image->size();
        context->drawImage(image, CGRectMake(rect.midX() - s.width / 2, rect.midY() - s.height / 2,
                                             s.width, s.height));
    }
    std::string title = currentTitle();
    if (title.empty()) return;
    auto color = currentTitleColor();
    context->drawText(title, rect, titleLabel_->font(), color ? *color : UIColor(1, 1, 1, 1),
                      NSTextAlignment::Center);
}
