#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/uikit/Geometry.h"
#include "platform/uikit/TargetAction.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"

// Builds and styles the custom button that a bar item shows: a plain item (type 0), a back
// item (type 1), or a bare button (any other type).
class NavBarButtonItem : public NSObject {
  public:
    static constexpr std::int32_t kPlain = 0;
    static constexpr std::int32_t kBack = 1;

    // The name of an image for the button, where a title could also be given.
    struct ImageName {
        std::string name;
    };

    // Must run before the setters and before button() is used, since a default-built item has no
    // button. The factories do this themselves.
    void initWithType(std::int32_t type, const CGRect& rect);

    // The title is passed by address but only has to live through the call, because setTitle
    // copies it. The action must be a member function that takes one const id&.
    template <class T>
    static std::shared_ptr<NavBarButtonItem> defauleItemWithTarget(const std::shared_ptr<T>& target,
                                                                   void (T::*action)(const id&),
                                                                   const std::string& title,
                                                                   const CGRect& rect) {
        return made(kPlain, rect, &title, nullptr, TargetAction::member(target, action));
    }
    // The separate ImageName type keeps this overload apart from the title one, which would
    // otherwise have the same parameters. A plain string therefore picks the title.
    template <class T>
    static std::shared_ptr<NavBarButtonItem> defauleItemWithTarget(const std::shared_ptr<T>& target,
                                                                   void (T::*action)(const id&),
                                                                   const ImageName& image,
                                                                   const CGRect& rect) {
        return made(kPlain, rect, nullptr, &image.name, TargetAction::member(target, action));
    }
    // Differs from the plain title factory only in the type, which brings the back image and the
    // left inset.
    template <class T>
    static std::shared_ptr<NavBarButtonItem> backItemWithTarget(const std::shared_ptr<T>& target,
                                                                void (T::*action)(const id&),
                                                                const std::string& title,
                                                                const CGRect& rect) {
        return made(kBack, rect, &title, nullptr, TargetAction::member(target, action));
    }

    std::int32_t itemType() const { return itemType_; }
    void setItemType(std::int32_t type);
    const std::shared_ptr<UIButton>& button() const { return button_; }
    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    const std::string& image() const { return image_; }
    void setImage(const std::string& name);
    const std::shared_ptr<UIFont>& font() const { return font_; }
    void setFont(std::shared_ptr<UIFont> font);
    const std::shared_ptr<UIColor>& normalColor() const { return normalColor_; }
    void setNormalColor(std::shared_ptr<UIColor> color);
    const std::shared_ptr<UIColor>& selectedColor() const { return selectedColor_; }
    void setSelectedColor(std::shared_ptr<UIColor> color);
    // True picks the type's highlighted background and false its plain one; the button's own
    // control state is not changed.
    void setHighlightedWhileSwitch(bool highlighted);

    // The item's own target and selector, kept for whoever owns the item; the button's action
    // is set apart from them, by setTarget with an action.
    using Selector = TargetAction::Invoke;
    std::shared_ptr<NSObject> target() const { return target_.lock(); }
    void setTarget(std::weak_ptr<NSObject> target) { target_ = std::move(target); }
    const Selector& selector() const { return selector_; }
    void setSelector(Selector selector) { selector_ = std::move(selector); }

    // The button sends the action on touch-up-inside; the item's target and selector stay.
    void setTarget(TargetAction action);
    template <class T>
    void setTarget(const std::shared_ptr<T>& target, void (T::*action)(const id&)) {
        setTarget(TargetAction::member(target, action));
    }
    // Run again by setItemType and setTitle, so insets set directly on the button of a plain or
    // back item last only until the next such call.
    void titleOffsetWithType();

  private:
    // A null title or image means that none is given and the type's default stays; the factories
    // pass exactly one of the two.
    static std::shared_ptr<NavBarButtonItem> made(std::int32_t type, const CGRect& rect,
                                                  const std::string* title,
                                                  const std::string* image, TargetAction action);

    std::int32_t itemType_ = kPlain;
    std::shared_ptr<UIButton> button_;
    std::string title_;
    std::string image_;
    std::shared_ptr<UIFont> font_;
    std::shared_ptr<UIColor> normalColor_;
    std::shared_ptr<UIColor> selectedColor_;
    std::weak_ptr<NSObject> target_;
    Selector selector_;
};
