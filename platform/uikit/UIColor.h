#pragma once

#include <memory>
#include <optional>
#include <string>

// A colour in straight RGBA, components 0 to 1. Stored on views for a later renderer.
class UIColor {
  public:
    UIColor() = default;
    UIColor(double r, double g, double b, double a = 1.0) : r_(r), g_(g), b_(b), a_(a) {}

    static std::shared_ptr<UIColor> colorWithRed(double r, double g, double b, double a);
    static std::shared_ptr<UIColor> colorWithWhite(double white, double a);
    static std::shared_ptr<UIColor> clearColor();
    static std::shared_ptr<UIColor> whiteColor();
    static std::shared_ptr<UIColor> blackColor();
    static std::shared_ptr<UIColor> grayColor();
    static std::shared_ptr<UIColor> darkGrayColor();
    // White at 60 % opacity, the text colour meant for dark backgrounds.
    static std::shared_ptr<UIColor> lightTextColor();
    static std::shared_ptr<UIColor> redColor();
    static std::shared_ptr<UIColor> blueColor();
    // The blue of plain buttons, the caret, progress and panel buttons.
    static std::shared_ptr<UIColor> tintColor();
    // "#RRGGBB", "#RRGGBBAA" or "clear"; nothing for other text.
    static std::shared_ptr<UIColor> fromText(const std::string& text);

    std::shared_ptr<UIColor> colorWithAlphaComponent(double a) const;

    double red() const { return r_; }
    double green() const { return g_; }
    double blue() const { return b_; }
    double alpha() const { return a_; }
    std::string text() const;  // "#RRGGBBAA"
    bool operator==(const UIColor&) const = default;

  private:
    double r_ = 0, g_ = 0, b_ = 0, a_ = 1;
};
