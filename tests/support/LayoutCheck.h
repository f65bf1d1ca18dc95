#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/imaging/ImageCodec.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/UIWebView.h"
#include "platform/uikit/UIWindow.h"

// What a person sees, checked on the window as it stands: no two visible views that show text
// or take taps lie over one another (views meant to cover, such as panels, toasts, popovers and
// the loading overlay, excepted, and the parts of one tap target); every text stands
// out from what is drawn behind it by a contrast of at least 4.5:1 (the colours the
// interface files fix and disabled controls excepted); no label's text is cut where it should show
// whole (table cells cut on purpose); a disabled button looks other than it would enabled; and
// every tap target is at least 44 x 44 points (the frames the interface files fix excepted). Each
// problem is one line naming the views and the figures.
//
//   auto problems = LayoutCheck::of(*harness.window()).except(loadingView).problems();
//   EXPECT_TRUE(problems.empty()) << LayoutCheck::describe(problems);
//
// With QWJDS_LAYOUT_PICTURES=DIR set, picture(name) saves the screen checked as DIR/name.png.
class LayoutCheck {
  public:
    static constexpr double kMinimumContrast = 4.5;
    static constexpr double kMinimumTarget = 44;
    // Overlaps thinner than this (in points) are edges touching, not views over views.
    static constexpr double kSlack = 0.5;

    static LayoutCheck of(const UIWindow& window) { return LayoutCheck(window); }

    // A view (and what it holds) that is meant to cover what lies under it.
    LayoutCheck& except(const std::shared_ptr<UIView>& view) {
        if (view) covering_.insert(view.get());
        return *this;
    }

    // A problem this screen's test knows of and leaves for now: every problem that starts
    // with the words given ("small target: UIButton btnNext"), with the reason.
    LayoutCheck& allow(const std::string& start, const std::string& reason) {
        if (!start.empty() && !reason.empty()) allowed_.push_back(start);
        return *this;
    }

    std::vector<std::string> problems() const {
        std::vector<std::string> found;
        std::vector<Item> items;
        collect(window_, false, items);
        overlaps(items, found);
        Bitmap bitmap = ScreenRenderer::render(&window_, kScale);
        contrasts(bitmap, items, found);
        cuts(items, found);
        targets(items, found);
        disabledLooks(bitmap, items, found);
        std::erase_if(found, [this](const std::string& problem) {
            return std::any_of(allowed_.begin(), allowed_.end(), [&](const std::string& start) {
                return problem.rfind(start, 0) == 0;
            });
        });
        return found;
    }

    // Saves the picture checked when QWJDS_LAYOUT_PICTURES names a folder.
    void picture(const std::string& name) const {
        const char* folder = std::getenv("QWJDS_LAYOUT_PICTURES");
        if (!folder || !*folder) return;
        std::filesystem::create_directories(folder);
        ScreenRenderer::writePng(&window_, std::filesystem::path(folder) / (name + ".png"));
    }

    static std::string describe(const std::vector<std::string>& problems) {
        std::string text;
        for (const auto& p : problems) text += p + "\n";
        return text;
    }

    // The contrast ratio of two colours over white (relative luminance, 1:1 to 21:1).
    static double contrast(const UIColor& a, const UIColor& b) {
        double la = luminance(a.red(), a.green(), a.blue());
        double lb = luminance(b.red(), b.green(), b.blue());
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }

  private:
    struct Item {
        const UIView* view;
        CGRect rect;  // in window coordinates, clipped to what shows
        bool text;
    };

    static constexpr double kScale = 2;

    struct Allowance {
        const char* key;  // an outlet name, a shown text or an image name
        const char* reason;
    };
    // Tap targets whose size the interface files fix.
    static const std::vector<Allowance>& fixedTargets() {
        static const std::vector<Allowance> table = {
            {"UIPageControl", "page dots: the banner's are given the frame (100, 35, 100, 20)"},
            {"shiPeiBtn_1", "score screens' row of buttons: frames given, 36 high"},
            {"shiPeiBtn_2", "score screens' row of buttons: frames given, 36 high"},
            {"jiexiBtn", "score screens' row of buttons: frames given, 36 high"},
            {"saveImageButton", "the image preview's save button: given 49 x 36"},
        };
        return table;
    }
    // Text colours the interface files give, faint or not.
    static const std::vector<Allowance>& ownColours() {
        static const std::vector<Allowance> table = {
            {"#CD1F4C", "the banner caption's red (205, 31, 76)"},
            {"#E2E2E2", "the feedback form's placeholder, grey 226"},
            {"#3F85F6", "the custom bar items' title blue (63, 133, 246)"},
        };
        return table;
    }

    explicit LayoutCheck(const UIWindow& window) : window_(window) {}

    static bool matches(const UIView& view, const std::string& key) {
        if (key.empty()) return false;
        if (view.outletName() == key || view.shownText() == key || view.className() == key)
            return true;
        auto* button = dynamic_cast<const UIButton*>(&view);
        return button &&
               (button->currentImageName() == key || button->currentBackgroundImageName() == key);
    }
    bool smallAllowed(const UIView& view) const {
        for (const auto& a : fixedTargets())
            if (matches(view, a.key)) return true;
        return false;
    }
    static std::string hex(const UIColor& c) {
        char text[8];
        std::snprintf(text, sizeof text, "#%02X%02X%02X",
                      static_cast<int>(std::lround(c.red() * 255)),
                      static_cast<int>(std::lround(c.green() * 255)),
                      static_cast<int>(std::lround(c.blue() * 255)));
        return text;
    }
    static bool ownColour(const UIColor& ink) {
        std::string code = hex(ink);
        for (const auto& a : ownColours())
            if (code == a.key) return true;
        return false;
    }

    static double channel(double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    static double luminance(double r, double g, double b) {
        return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
    }

    static std::string name(const UIView& view) {
        std::string text = view.className();
        if (!view.outletName().empty()) text += " " + view.outletName();
        std::string shown = view.shownText();
        if (shown.size() > 24) shown = shown.substr(0, 24) + "…";
        if (!shown.empty()) text += " \"" + shown + "\"";
        return text;
    }
    // In the picture's points, as a person sees the screen (upright).
    static std::string box(const CGRect& r) {
        return ::describe(ScreenRenderer::presentedRectOf(r));
    }

    // Panels, toasts, popovers and their backdrops are there to cover.
    bool covers(const UIView& view) const {
        static const std::set<std::string> kinds = {"ProgressPanel", "TextToast", "PopoverView",
                                                    "PopoverBackdrop"};
        return covering_.count(&view) || kinds.count(view.className());
    }

    static bool showsText(const UIView& view) {
        if (auto* label = dynamic_cast<const UILabel*>(&view)) return !label->text().empty();
        if (auto* button = dynamic_cast<const UIButton*>(&view))
            return !button->currentTitle().empty() || !button->currentImageName().empty() ||
                   !button->currentBackgroundImageName().empty();
        if (dynamic_cast<const UITextField*>(&view) || dynamic_cast<const UITextView*>(&view))
            return true;
        if (dynamic_cast<const UIWebView*>(&view)) return !view.shownText().empty();
        return false;
    }
    static bool takesTaps(const UIView& view) {
        auto* control = dynamic_cast<const UIControl*>(&view);
        return control && control->isEnabled() && view.isUserInteractionEnabled();
    }

    // The visible part in window coordinates: within the window and every clipping ancestor.
    CGRect visiblePart(const UIView& view) const {
        CGRect rect = view.convertRectToView(view.bounds(), nullptr).intersection(window_.bounds());
        for (const UIView* v = view.superview(); v && v != &window_; v = v->superview()) {
            if (v->clipsToBounds())
                rect = rect.intersection(v->convertRectToView(v->bounds(), nullptr));
        }
        return rect;
    }

    void collect(const UIView& view, bool covered, std::vector<Item>& out) const {
        if (view.isHidden() || view.alpha() < 0.01) return;
        if (covers(view)) covered = true;
        if (!covered && (showsText(view) || takesTaps(view))) {
            CGRect part = visiblePart(view);
            if (!part.isEmpty()) out.push_back({&view, part, showsText(view)});
        }
        // What a control or a web view holds is part of it.
        if (dynamic_cast<const UIControl*>(&view) || dynamic_cast<const UIWebView*>(&view)) return;
        for (const auto& child : view.subviews()) collect(*child, covered, out);
    }

    static bool within(const CGRect& inner, const CGRect& outer) {
        CGRect both = inner.intersection(outer);
        return std::abs(both.size.width * both.size.height - inner.size.width * inner.size.height) <
               1;
    }
    static bool bigTarget(const Item& item) {
        CGSize size = item.view->bounds().size;
        return takesTaps(*item.view) &&
               std::min(size.width, size.height) >= kMinimumTarget - kSlack;
    }
    // Views wholly within one tap target of full size are parts of it: a caption on a button,
    // a check box and its label that take the tap together.
    static bool partsOfOneTarget(const std::vector<Item>& items, const Item& a, const Item& b) {
        return std::any_of(items.begin(), items.end(), [&](const Item& target) {
            return bigTarget(target) && within(a.rect, target.rect) && within(b.rect, target.rect);
        });
    }

    static void overlaps(const std::vector<Item>& items, std::vector<std::string>& found) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                const Item& a = items[i];
                const Item& b = items[j];
                if (a.view->isDescendantOfView(b.view) || b.view->isDescendantOfView(a.view))
                    continue;
                if (partsOfOneTarget(items, a, b)) continue;
                CGRect both = a.rect.intersection(b.rect);
                if (both.size.width <= kSlack || both.size.height <= kSlack) continue;
                found.push_back("overlap: " + name(*a.view) + " " + box(a.rect) + " and " +
                                name(*b.view) + " " + box(b.rect) + " share " + box(both));
            }
        }
    }

    // The colour a text is drawn in, as the painters draw it.
    static std::shared_ptr<UIColor> inkOf(const UIView& view) {
        if (auto* label = dynamic_cast<const UILabel*>(&view)) {
            if (label->text().empty()) return nullptr;
            return label->textColor() ? label->textColor() : UIColor::blackColor();
        }
        if (auto* button = dynamic_cast<const UIButton*>(&view)) {
            if (button->currentTitle().empty()) return nullptr;
            if (auto color = button->currentTitleColor()) return color;
            if (button->buttonType() == UIButtonType::RoundedRect) return UIColor::tintColor();
            auto color = button->titleLabel()->textColor();
            return color ? color : UIColor::whiteColor();
        }
        return nullptr;
    }

    // The colour most of the view's pixels show: what its text is drawn over.
    static UIColor backdrop(const Bitmap& bitmap, double scale, const CGRect& rect) {
        const CGRect shown = ScreenRenderer::presentedRectOf(rect);
        int x0 = static_cast<int>(shown.minX() * scale);
        int x1 = static_cast<int>(shown.maxX() * scale);
        int y0 = static_cast<int>(shown.minY() * scale);
        int y1 = static_cast<int>(shown.maxY() * scale);
        std::map<int, int> counts;
        std::map<int, std::array<double, 3>> sums;
        for (int y = std::max(0, y0); y < std::min(bitmap.height, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(bitmap.width, x1); ++x) {
                const std::uint8_t* p =
                    &bitmap.rgba[(static_cast<std::size_t>(y) * bitmap.width + x) * 4];
                int key = (p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4);
                ++counts[key];
                auto& s = sums[key];
                s[0] += p[0];
                s[1] += p[1];
                s[2] += p[2];
            }
        }
        if (counts.empty()) return UIColor(0, 0, 0, 1);
        auto most =
            std::max_element(counts.begin(), counts.end(),
                             [](const auto& l, const auto& r) { return l.second < r.second; });
        const auto& s = sums[most->first];
        double n = most->second * 255.0;
        return UIColor(s[0] / n, s[1] / n, s[2] / n, 1);
    }

    void contrasts(const Bitmap& bitmap, const std::vector<Item>& items,
                   std::vector<std::string>& found) const {
        for (const Item& item : items) {
            auto ink = inkOf(*item.view);
            if (!ink || !item.text || ownColour(*ink) || disabled(*item.view)) continue;
            UIColor back = backdrop(bitmap, kScale, item.rect);
            double ratio = contrast(*ink, back);
            if (ratio >= kMinimumContrast) continue;
            char figures[96];
            std::snprintf(
                figures, sizeof figures, " contrast %.2f:1 (text #%02X%02X%02X on #%02X%02X%02X)",
                ratio, static_cast<int>(ink->red() * 255), static_cast<int>(ink->green() * 255),
                static_cast<int>(ink->blue() * 255), static_cast<int>(back.red() * 255),
                static_cast<int>(back.green() * 255), static_cast<int>(back.blue() * 255));
            found.push_back("contrast: " + name(*item.view) + " " + box(item.rect) + figures);
        }
    }

    // What cannot be used need not be read at full contrast: it is dimmed on purpose.
    static bool disabled(const UIView& view) {
        auto* control = dynamic_cast<const UIControl*>(&view);
        return control && !control->isEnabled();
    }
    static bool inTableCell(const UIView& view) {
        for (const UIView* v = view.superview(); v; v = v->superview())
            if (dynamic_cast<const UITableViewCell*>(v)) return true;
        return false;
    }
    static void cuts(const std::vector<Item>& items, std::vector<std::string>& found) {
        for (const Item& item : items) {
            auto* label = dynamic_cast<const UILabel*>(item.view);
            if (!label || label->text().empty() || inTableCell(*label) || !label->isTextCut())
                continue;
            auto font = label->fittedFont();
            char figures[64];
            std::snprintf(figures, sizeof figures, " needs %.0f points, has %.0f x %.0f",
                          font ? font->widthOfText(label->text()) : 0.0, label->bounds().size.width,
                          label->bounds().size.height);
            found.push_back("cut: " + name(*label) + " " + box(item.rect) + figures);
        }
    }

    void targets(const std::vector<Item>& items, std::vector<std::string>& found) const {
        for (const Item& item : items) {
            if (!takesTaps(*item.view)) continue;
            CGSize size = item.view->bounds().size;
            if (std::min(size.width, size.height) >= kMinimumTarget - kSlack) continue;
            if (smallAllowed(*item.view)) continue;
            bool part = std::any_of(items.begin(), items.end(), [&](const Item& target) {
                return &target != &item && bigTarget(target) && within(item.rect, target.rect);
            });
            if (part) continue;
            found.push_back("small target: " + name(*item.view) + " " + box(item.rect));
        }
    }

    // The button's pixels as drawn and as they would be drawn enabled.
    static bool samePixels(const Bitmap& a, const Bitmap& b, const CGRect& rect) {
        const CGRect shown = ScreenRenderer::presentedRectOf(rect);
        int x0 = std::max(0, static_cast<int>(shown.minX() * kScale));
        int x1 = std::min(a.width, static_cast<int>(shown.maxX() * kScale));
        int y0 = std::max(0, static_cast<int>(shown.minY() * kScale));
        int y1 = std::min(a.height, static_cast<int>(shown.maxY() * kScale));
        for (int y = y0; y < y1; ++y) {
            std::size_t at = (static_cast<std::size_t>(y) * a.width + x0) * 4;
            std::size_t length = static_cast<std::size_t>(std::max(0, x1 - x0)) * 4;
            if (!std::equal(a.rgba.begin() + at, a.rgba.begin() + at + length, b.rgba.begin() + at))
                return false;
        }
        return true;
    }
    void disabledLooks(const Bitmap& shown, const std::vector<Item>& items,
                       std::vector<std::string>& found) const {
        for (const Item& item : items) {
            auto* button = dynamic_cast<const UIButton*>(item.view);
            if (!button || button->isEnabled() || !showsText(*button)) continue;
            auto* changed = const_cast<UIButton*>(button);
            changed->setEnabled(true);
            Bitmap enabled = ScreenRenderer::render(&window_, kScale);
            changed->setEnabled(false);
            if (enabled.width != shown.width || enabled.height != shown.height) continue;
            if (samePixels(shown, enabled, item.rect))
                found.push_back("disabled looks enabled: " + name(*button) + " " + box(item.rect));
        }
    }

    const UIWindow& window_;
    std::set<const UIView*> covering_;
    std::vector<std::string> allowed_;
};
