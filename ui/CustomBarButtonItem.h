/*
 * Declares the static helpers that fill a navigation item; the class holds no state of its own.
 * The templates turn a target and one of its methods into a NavBarButtonItem, then hand it to the
 * plain left or right setter, which does the wrapping. Back buttons take the left place, so a back
 * button and a left button replace each other.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UIImage.h"
#include "platform/uikit/UINavigationItem.h"
#include "ui/NavBarButtonItem.h"

// Puts titles, title images and custom buttons into a navigation item. The item keeps only the
// bar button item (and through it the button), not the NavBarButtonItem that made it.
class CustomBarButtonItem {
  public:
    // These tags must stay distinct. setNameTitle removes every view in the title that carries its
    // tag, so sharing it with the divider or the custom title would make those vanish too.
    static constexpr int kNameTitleTag = 300;
    static constexpr int kDividerTag = 88800;
    static constexpr int kCustomTitleTag = 99900;
    static constexpr int kNewTitleTag = 99901;
    static constexpr int kTitleImageTag = 99902;

    // A small label inside the current title view, replacing an earlier one.
    static void setNameTitle(UINavigationItem& item, const std::string& title);
    // A divider line and a left-aligned title.
    static void setCustomeTitle(UINavigationItem& item, const std::string& title);
    // Replaces the whole title view, along with a name label added earlier by setNameTitle.
    static void setNewTitle(UINavigationItem& item, const std::string& title);
    // The view takes the image's own size, or zero size when the image is null.
    static void setNewTitleImage(UINavigationItem& item, const std::shared_ptr<UIImage>& image);

    static void setLeftItemWithButtonItem(UINavigationItem& item,
                                          const std::shared_ptr<NavBarButtonItem>& button);
    static void setRightItemWithButtonItem(UINavigationItem& item,
                                           const std::shared_ptr<NavBarButtonItem>& button);

    // T is deduced from both the target and the action, and the two must agree. A method inherited
    // from a base class has the base's pointer type, so the call does not compile unless the
    // target is passed as that base or T is named explicitly.
    template <class T>
    static void setLeftItemWithTarget(UINavigationItem& item, const std::shared_ptr<T>& target,
                                      void (T::*action)(const id&), const std::string& title,
                                      const CGRect& rect) {
        setLeftItemWithButtonItem(
            item, NavBarButtonItem::defauleItemWithTarget(target, action, title, rect));
    }
    // Takes an image name in a type of its own, which is what separates this overload from the one
    // with a title.
    template <class T>
    static void setLeftItemWithTarget(UINavigationItem& item, const std::shared_ptr<T>& target,
                                      void (T::*action)(const id&),
                                      const NavBarButtonItem::ImageName& image,
                                      const CGRect& rect) {
        setLeftItemWithButtonItem(
            item, NavBarButtonItem::defauleItemWithTarget(target, action, image, rect));
    }
    // Follows the same path as the left version and differs only in the setter it ends with.
    template <class T>
    static void setRightItemWithTarget(UINavigationItem& item, const std::shared_ptr<T>& target,
                                       void (T::*action)(const id&), const std::string& title,
                                       const CGRect& rect) {
        setRightItemWithButtonItem(
            item, NavBarButtonItem::defauleItemWithTarget(target, action, title, rect));
    }
    template <class T>
    static void setRightItemWithTarget(UINavigationItem& item, const std::shared_ptr<T>& target,
                                       void (T::*action)(const id&),
                                       const NavBarButtonItem::ImageName& image,
                                       const CGRect& rect) {
        setRightItemWithButtonItem(
            item, NavBarButtonItem::defauleItemWithTarget(target, action, image, rect));
    }
    // Passes an empty title to the overload below, so both forms share one way of making the
    // button.
    template <class T>
    static void setBackItemWithTarget(UINavigationItem& item, const std::shared_ptr<T>& target,
                                      void (T::*action)(const id&), const CGRect& rect) {
        setBackItemWithTarget(item, target, action, "", rect);
    }
    // Uses the factory for back buttons instead of the general one, then the ordinary left setter.
    template <class T>
    static void setBackItemWithTarget(UINavigationItem& item, const std::shared_ptr<T>& target,
                                      void (T::*action)(const id&), const std::string& title,
                                      const CGRect& rect) {
        setLeftItemWithButtonItem(
            item, NavBarButtonItem::backItemWithTarget(target, action, title, rect));
    }
};
