#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"

enum class UIButtonType { Custom, RoundedRect, DetailDisclosure, InfoLight, InfoDark, ContactAdd };

// A control with a title, title colour, image and background image per state. A state without
// a value of its own shows the normal state's.
class UIButton : public UIControl {
  public:
    explicit UIButton(const CGRect& frame = {});
    ~UIButton() override;
    static std::shared_ptr<UIButton> buttonWithType(UIButtonType type);

    UIButtonType buttonType() const { return type_; }

    void setTitle(const std::string& title, unsigned state);
    std::string titleForState(unsigned state) const;
    void setTitleColor(std::shared_ptr<UIColor> color, unsigned state);
    std::shared_ptr<UIColor> titleColorForState(unsigned state) const;
    void setImage(std::shared_ptr<UIImage> image, unsigned state);
    std::shared_ptr<UIImage> imageForState(unsigned state) const;
    void setBackgroundImage(std::shared_ptr<UIImage> image, unsigned state);
    std::shared_ptr<UIImage> backgroundImageForState(unsigned state) const;

    std::string currentTitle() const { return titleForState(state()); }
    std::shared_ptr<UIColor> currentTitleColor() const { return titleColorForState(state()); }
    std::shared_ptr<UIImage> currentImage() const { return imageForState(state()); }
    std::shared_ptr<UIImage> currentBackgroundImage() const {
        return backgroundImageForState(state());
    }
    // The resource names of the current images ("" for none), as the screens' checks read them.
    std::string currentImageName() const;
    std::string currentBackgroundImageName() const;
    // Whether the state was given a title colour, image or background image of its own; a
    // state without one is drawn from the normal look, dimmed or darkened.
    bool hasOwnLook(unsigned state) const;

    // The label that shows the current title; its font is the button's title font.
    const std::shared_ptr<UILabel>& titleLabel() const { return titleLabel_; }
    UIEdgeInsets contentEdgeInsets() const { return contentInsets_; }
    void setContentEdgeInsets(UIEdgeInsets insets) { setShown(contentInsets_, insets); }
    UIEdgeInsets titleEdgeInsets() const { return titleInsets_; }
    void setTitleEdgeInsets(UIEdgeInsets insets) { setShown(titleInsets_, insets); }
    UIEdgeInsets imageEdgeInsets() const { return imageInsets_; }
    void setImageEdgeInsets(UIEdgeInsets insets) { setShown(imageInsets_, insets); }
    bool adjustsImageWhenHighlighted() const { return adjustsHighlighted_; }
    void setAdjustsImageWhenHighlighted(bool adjusts) { setShown(adjustsHighlighted_, adjusts); }

    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;

    std::string shownText() const override { return currentTitle(); }
    CGSize sizeThatFits(CGSize size) const override;
    void drawRect(const CGRect& rect) override;

  private:
    template <class V>
    static V lookup(const std::map<unsigned, V>& values, unsigned state);
    // Sets the value of one state; the button draws again only when what it shows changed.
    template <class V>
    void setForState(std::map<unsigned, V>& values, V value, unsigned state);
    void refreshTitle();

    UIButtonType type_ = UIButtonType::Custom;
    std::map<unsigned, std::string> titles_;
    std::map<unsigned, std::shared_ptr<UIColor>> titleColors_;
    std::map<unsigned, std::shared_ptr<UIImage>> images_;
    std::map<unsigned, std::shared_ptr<UIImage>> backgrounds_;
    std::shared_ptr<UILabel> titleLabel_;
    UIEdgeInsets contentInsets_;
    UIEdgeInsets titleInsets_;
    UIEdgeInsets imageInsets_;
    bool adjustsHighlighted_ = true;
};
