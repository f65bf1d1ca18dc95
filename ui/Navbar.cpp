/*
 * Paints the bar's background and sets its style, strip and colours whenever layout is requested.
 * The strip is found by its tag among the subviews instead of through a stored pointer, so the
 * colour and style setters can tell whether it still has to be made.
 */
#include "ui/Navbar.h"

#include "platform/uikit/DrawingContext.h"
#include "platform/uikit/UIImage.h"

namespace {

constexpr const char* kBackground = "导航背景.png";
constexpr long kBlackStyle = 1;

}  // namespace

void Navbar::drawRect(const CGRect& rect) {
    // Calls UIView's drawing directly and so passes over any drawing of UINavigationBar itself.
    UIView::drawRect(rect);
    auto* context = DrawingContext::current();
    if (context) context->drawImage(UIImage::imageNamed(kBackground), rect);
}

std::shared_ptr<UIView> Navbar::strip() const {
    for (const auto& view : subviews())
        if (view->tag() == kStripTag) return view;
    return nullptr;
}

void Navbar::setNeedsLayout() {
    UINavigationBar::setNeedsLayout();
    setBarStyle(static_cast<int>(stateBarStyle_.value_or(kBlackStyle)));
    // Layout is requested many times; without this check each request would add another strip. The
    // strip takes the bar's width at this moment, and a negative y places it above the bar.
    if (!strip()) {
        auto made = std::make_shared<UIView>(
            CGRectMake(0, -kStripHeight, bounds().size.width, kStripHeight));
        made->setBackgroundColor(stateBarColor_ ? stateBarColor_ : UIColor::blackColor());
        made->setTag(kStripTag);
        addSubview(made);
    }
    setTranslucent(false);
    setTintColor(UIColor::clearColor());
}

void Navbar::setStateBarColor(std::shared_ptr<UIColor> color) {
    stateBarColor_ = std::move(color);
    // Only a bar without a strip needs the layout here, which makes the strip in the new colour.
    if (stateBarColor_ && !strip()) setNeedsLayout();
}

// Unlike setStateBarStyle, applies the style at once by requesting layout.
void Navbar::setCusBarStyele(long style) {
    stateBarStyle_ = style;
    setNeedsLayout();
}

void Navbar::setDefault() {
    setStateBarColor(UIColor::blackColor());
    setCusBarStyele(kBlackStyle);
}
