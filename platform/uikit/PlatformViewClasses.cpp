#include "platform/uikit/PlatformViewClasses.h"

#include "platform/uikit/PropertyValues.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIPageControl.h"
#include "platform/uikit/UIProgressView.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/UIWebView.h"

using namespace property_values;

namespace {

// T is fixed in the factory's type, so the lambda captures nothing and each call makes a new,
// default-constructed view. It has to come from make_shared: NSObject::self returns null for an
// object that no shared_ptr holds.
template <class T>
ViewClass viewClass(const char* name, const char* parent, PropertyTable properties) {
    return ViewClass{name, parent, [] { return std::make_shared<T>(); }, std::move(properties)};
}

// These properties belong to the root of the parent chain. The names with "layer." are plain keys,
// dot included, not paths that get split here; each one writes a field of the view's layer
// directly, which is why they use lambdas instead of a setter of UIView.
PropertyTable viewProperties() {
    return {
        prop("backgroundColor", &UIView::setBackgroundColor),
        prop("alpha", &UIView::setAlpha),
        prop("hidden", &UIView::setHidden),
        prop("tag", &UIView::setTag),
        prop("userInteractionEnabled", &UIView::setUserInteractionEnabled),
        prop("clipsToBounds", &UIView::setClipsToBounds),
        prop("autoresizingMask", &UIView::setAutoresizingMask),
        fieldProp<UIView, double>("layer.cornerRadius",
                                  [](UIView& v, double r) { v.layer().cornerRadius = r; }),
        fieldProp<UIView, double>("layer.borderWidth",
                                  [](UIView& v, double w) { v.layer().borderWidth = w; }),
        fieldProp<UIView, std::shared_ptr<UIColor>>(
            "layer.borderColor",
            [](UIView& v, std::shared_ptr<UIColor> c) { v.layer().borderColor = c; }),
        fieldProp<UIView, std::shared_ptr<UIColor>>(
            "layer.shadowColor",
            [](UIView& v, std::shared_ptr<UIColor> c) { v.layer().shadowColor = c; }),
        fieldProp<UIView, CGSize>("layer.shadowOffset",
                                  [](UIView& v, CGSize s) { v.layer().shadowOffset = s; }),
        fieldProp<UIView, double>("layer.shadowOpacity",
                                  [](UIView& v, double o) { v.layer().shadowOpacity = o; }),
        fieldProp<UIView, double>("layer.shadowRadius",
                                  [](UIView& v, double r) { v.layer().shadowRadius = r; }),
    };
}

PropertyTable labelProperties() {
    return {
        prop("text", &UILabel::setText),
        prop("font", &UILabel::setFont),
        prop("textColor", &UILabel::setTextColor),
        prop("textAlignment", &UILabel::setTextAlignment),
        prop("numberOfLines", &UILabel::setNumberOfLines),
        prop("lineBreakMode", &UILabel::setLineBreakMode),
        prop("shadowColor", &UILabel::setShadowColor),
        prop("shadowOffset", &UILabel::setShadowOffset),
        prop("adjustsFontSizeToFitWidth", &UILabel::setAdjustsFontSizeToFitWidth),
        prop("minimumScaleFactor", &UILabel::setMinimumScaleFactor),
    };
}

// UIButton, UIPageControl and UITextField name UIControl as their parent, so these two entries are
// kept here once and not repeated in their tables.
PropertyTable controlProperties() {
    return {
        prop("enabled", &UIControl::setEnabled),
        prop("selected", &UIControl::setSelected),
    };
}

// The title, its color and the two images belong to a control state, so they go through stateProp;
// the other entries have one value for the whole button. The font is passed on to the title label,
// which must therefore exist when the property is set.
PropertyTable buttonProperties() {
    return {
        stateProp("title", &UIButton::setTitle),
        stateProp("titleColor", &UIButton::setTitleColor),
        stateProp("image", &UIButton::setImage),
        stateProp("backgroundImage", &UIButton::setBackgroundImage),
        prop("contentEdgeInsets", &UIButton::setContentEdgeInsets),
        prop("titleEdgeInsets", &UIButton::setTitleEdgeInsets),
        prop("imageEdgeInsets", &UIButton::setImageEdgeInsets),
        prop("adjustsImageWhenHighlighted", &UIButton::setAdjustsImageWhenHighlighted),
        fieldProp<UIButton, std::shared_ptr<UIFont>>(
            "font", [](UIButton& b, std::shared_ptr<UIFont> f) { b.titleLabel()->setFont(f); }),
    };
}

// Among the tables here, contentMode stands only in this one, so it is not a property that the
// other built-in classes share through UIView.
PropertyTable imageViewProperties() {
    return {
        prop("image", &UIImageView::setImage),
        prop("highlightedImage", &UIImageView::setHighlightedImage),
        prop("contentMode", &UIImageView::setContentMode),
    };
}

PropertyTable indicatorProperties() {
    return {
        prop("style", &UIActivityIndicatorView::setActivityIndicatorViewStyle),
        prop("hidesWhenStopped", &UIActivityIndicatorView::setHidesWhenStopped),
        fieldProp<UIActivityIndicatorView, bool>("animating",
                                                 [](UIActivityIndicatorView& v, bool on) {
                                                     // One boolean drives two methods. A false value is
                                                     // not skipped: it calls stopAnimating, so a file can
                                                     // state the stopped state outright.
                                                     if (on)
                                                         v.startAnimating();
                                                     else
                                                         v.stopAnimating();
                                                 }),
    };
}

// The lambda calls setProgress with the value alone, which leaves the setter's signature free to
// differ from the one-value form that a member pointer would need.
PropertyTable progressProperties() {
    return {
        fieldProp<UIProgressView, double>("progress",
                                          [](UIProgressView& v, double p) { v.setProgress(p); }),
        prop("progressTintColor", &UIProgressView::setProgressTintColor),
    };
}

PropertyTable pageControlProperties() {
    return {
        prop("numberOfPages", &UIPageControl::setNumberOfPages),  // before the page it bounds
        prop("currentPage", &UIPageControl::setCurrentPage),
        prop("hidesForSinglePage", &UIPageControl::setHidesForSinglePage),
    };
}

// The keyboard type, return key and border style are handed to setters that take the name itself,
// so the accepted names are not listed here as they are for namedProp. "enabled" and "selected"
// come from UIControl.
PropertyTable textFieldProperties() {
    return {
        prop("text", &UITextField::setText),
        prop("placeholder", &UITextField::setPlaceholder),
        prop("font", &UITextField::setFont),
        prop("textColor", &UITextField::setTextColor),
        prop("textAlignment", &UITextField::setTextAlignment),
        prop("secureTextEntry", &UITextField::setSecureTextEntry),
        prop("keyboardType", &UITextField::setKeyboardTypeName),
        prop("returnKeyType", &UITextField::setReturnKeyTypeName),
        prop("borderStyle", &UITextField::setBorderStyleName),
    };
}

// The parent registered for this class is UIView, not UIScrollView as in UIKit, so scroll
// properties such as contentInset are in neither its own table nor its parent's.
PropertyTable textViewProperties() {
    return {
        prop("text", &UITextView::setText),
        prop("font", &UITextView::setFont),
        prop("textColor", &UITextView::setTextColor),
        prop("textAlignment", &UITextView::setTextAlignment),
        prop("editable", &UITextView::setEditable),
    };
}

// UITableView names UIScrollView as its parent, so a change here reaches tables as well.
// contentOffset uses a lambda in order to call its setter with the point alone.
PropertyTable scrollViewProperties() {
    return {
        prop("contentSize", &UIScrollView::setContentSize),
        prop("contentInset", &UIScrollView::setContentInset),
        fieldProp<UIScrollView, CGPoint>("contentOffset",
                                         [](UIScrollView& v, CGPoint p) { v.setContentOffset(p); }),
        prop("pagingEnabled", &UIScrollView::setPagingEnabled),
        prop("scrollEnabled", &UIScrollView::setScrollEnabled),
        prop("bounces", &UIScrollView::setBounces),
        prop("alwaysBounceVertical", &UIScrollView::setAlwaysBounceVertical),
        prop("alwaysBounceHorizontal", &UIScrollView::setAlwaysBounceHorizontal),
        prop("showsHorizontalScrollIndicator", &UIScrollView::setShowsHorizontalScrollIndicator),
        prop("showsVerticalScrollIndicator", &UIScrollView::setShowsVerticalScrollIndicator),
        prop("scrollsToTop", &UIScrollView::setScrollsToTop),
        prop("minimumZoomScale", &UIScrollView::setMinimumZoomScale),
        prop("maximumZoomScale", &UIScrollView::setMaximumZoomScale),
    };
}

// A property whose value is one of a few names.
template <class T, class E>
std::pair<std::string, PropertySetter> namedProp(std::string name,
                                                 std::vector<std::pair<std::string, E>> values,
                                                 void (T::*set)(E)) {
    // Everything is captured by value because the setter is kept in a table and runs long after
    // this function has returned. It returns an error text, or an empty string once the value has
    // been set.
    return {name, [name, values, set](UIView& view, const json& value) -> std::string {
                auto* target = dynamic_cast<T*>(&view);
                // The view arrives as a plain UIView, so the cast makes sure it is a T before the
                // member pointer is used. The string check has to come before get<std::string>(),
                // which throws for other types of JSON value.
                if (!target || !value.is_string()) return invalid(name, value);
                // Names must match exactly, including case. For "style" with "grouped", the loop
                // passes over "plain", calls setStyle with Grouped and stops.
                for (const auto& [text, e] : values) {
                    if (value.get<std::string>() != text) continue;
                    (target->*set)(e);
                    return "";
                }
                // An unknown name, such as "Grouped" with a capital, ends here. The view is left
                // unchanged and no default is chosen in its place.
                return invalid(name, value);
            }};
}

// The names listed are the only ones accepted, so a new enum value needs its own pair here before
// a file can use it. Scrolling properties come from the parent, UIScrollView.
PropertyTable tableViewProperties() {
    using Separator = UITableViewCellSeparatorStyle;
    return {
        namedProp<UITableView, UITableViewStyle>(
            "style", {{"plain", UITableViewStyle::Plain}, {"grouped", UITableViewStyle::Grouped}},
            &UITableView::setStyle),
        prop("rowHeight", &UITableView::setRowHeight),
        namedProp<UITableView, Separator>("separatorStyle",
                                          {{"none", Separator::None},
                                           {"singleLine", Separator::SingleLine},
                                           {"singleLineEtched", Separator::SingleLineEtched}},
                                          &UITableView::setSeparatorStyle),
        prop("separatorColor", &UITableView::setSeparatorColor),
        prop("allowsSelection", &UITableView::setAllowsSelection),
    };
}

// "default" is a selection style of its own, not a fallback: a misspelled style is reported as
// invalid and does not turn into it. "none" appears in both lists but stands for a value of a
// different enum in each.
PropertyTable tableCellProperties() {
    using Selection = UITableViewCellSelectionStyle;
    using Accessory = UITableViewCellAccessoryType;
    return {
        prop("reuseIdentifier", &UITableViewCell::setReuseIdentifier),
        namedProp<UITableViewCell, Selection>("selectionStyle",
                                              {{"none", Selection::None},
                                               {"blue", Selection::Blue},
                                               {"gray", Selection::Gray},
                                               {"default", Selection::Default}},
                                              &UITableViewCell::setSelectionStyle),
        namedProp<UITableViewCell, Accessory>(
            "accessoryType",
            {{"none", Accessory::None},
             {"disclosureIndicator", Accessory::DisclosureIndicator},
             {"detailDisclosureButton", Accessory::DetailDisclosureButton},
             {"checkmark", Accessory::Checkmark}},
            &UITableViewCell::setAccessoryType),
    };
}

// The detector types are read as an int and cast to the unsigned set of bits that the setter gets.
// Bits pass through unchanged, so 3 stays 3, while -1 would switch on every bit.
PropertyTable webViewProperties() {
    return {
        prop("scalesPageToFit", &UIWebView::setScalesPageToFit),
        prop("opaque", &UIWebView::setOpaque),
        fieldProp<UIWebView, int>(
            "dataDetectorTypes",
            [](UIWebView& v, int types) { v.setDataDetectorTypes(static_cast<unsigned>(types)); }),
    };
}

}  // namespace

// The list is built anew on each call. Parents are linked by text alone, so the compiler does not
// notice a misspelled one; each must equal the name of another entry, and only UIView, the root,
// leaves it empty. Parents stand before their children here. UITableView, for example, leads to
// UIScrollView and from there to UIView, and so draws on three tables. A new class needs a line
// here as well as its table.
std::vector<ViewClass> PlatformViewClasses::all() {
    return {
        viewClass<UIView>("UIView", "", viewProperties()),
        viewClass<UILabel>("UILabel", "UIView", labelProperties()),
        viewClass<UIControl>("UIControl", "UIView", controlProperties()),
        viewClass<UIButton>("UIButton", "UIControl", buttonProperties()),
        viewClass<UIImageView>("UIImageView", "UIView", imageViewProperties()),
        viewClass<UIActivityIndicatorView>("UIActivityIndicatorView", "UIView",
                                           indicatorProperties()),
        viewClass<UIProgressView>("UIProgressView", "UIView", progressProperties()),
        viewClass<UIPageControl>("UIPageControl", "UIControl", pageControlProperties()),
        viewClass<UITextField>("UITextField", "UIControl", textFieldProperties()),
        viewClass<UITextView>("UITextView", "UIView", textViewProperties()),
        viewClass<UIScrollView>("UIScrollView", "UIView", scrollViewProperties()),
        viewClass<UIWebView>("UIWebView", "UIView", webViewProperties()),
        viewClass<UITableView>("UITableView", "UIScrollView", tableViewProperties()),
        viewClass<UITableViewCell>("UITableViewCell", "UIView", tableCellProperties()),
    };
}
