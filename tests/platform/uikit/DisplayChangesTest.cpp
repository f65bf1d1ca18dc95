/*
 * Checks that changes to views, panels, windows and images are reported to DisplayChanges when
 * they alter what the screen shows, and that setting the same value again is not. Two tables drive
 * the larger tests: one pairs setters for single properties, the other lists the window areas a
 * change should damage. The tests read the shared counter before and after a call to see whether
 * it marked, while take() hands over the collected areas and so must be called before a change
 * whose areas are to be checked. A view has to be in a window before its changes count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/DisplayChanges.h"
#include "platform/uikit/Keyboard.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UIPageControl.h"
#include "platform/uikit/UIProgressView.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/UIWebView.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/VirtualTime.h"

namespace {

// Makes a new object on each call, even for the same name. Setters that are run twice with an
// equal value therefore have to use a stored image instead.
std::shared_ptr<UIImage> image(const std::string& name) {
    return std::make_shared<UIImage>(CGSize{10, 10}, 1, name);
}

// One property of one kind of view: `first` sets a value, `second` a different one. Setting
// the first again must mark nothing; setting the second must mark the screen.
struct Change {
    std::string what;
    // Makes a fresh view for the case, so no state carries over from another property.
    std::function<std::shared_ptr<UIView>()> make;
    // Runs twice in a row, so it must leave the view in the same state both times. It may also
    // prepare what second relies on.
    std::function<void(UIView&)> first;
    std::function<void(UIView&)> second;
};

// Lets a table row name just the view class and give generic lambdas. The wrappers take a plain
// UIView and cast it back to V, the class that make builds; a view of another class would make the
// reference cast throw std::bad_cast.
template <class V, class First, class Second>
Change change(std::string what, First first, Second second) {
    return {std::move(what), [] { return std::make_shared<V>(); },
            [first](UIView& v) { first(dynamic_cast<V&>(v)); },
            [second](UIView& v) { second(dynamic_cast<V&>(v)); }};
}

const std::vector<Change>& changes() {
    // Static, so the captureless lambda for the animation case can use it, and so that both calls
    // of first pass the very same image.
    static const auto frame = image("d.png");
    static const std::vector<Change> table = {
        change<UIView>(
            "frame", [](auto& v) { v.setFrame(CGRectMake(0, 0, 50, 50)); },
            [](auto& v) { v.setFrame(CGRectMake(5, 0, 50, 50)); }),
        change<UIView>(
            "bounds origin", [](auto& v) { v.setBounds(CGRectMake(0, 0, 50, 50)); },
            [](auto& v) { v.setBounds(CGRectMake(0, 10, 50, 50)); }),
        change<UIView>(
            "center",
            [](auto& v) {
                v.setCenter({1, 1});
            },
            [](auto& v) {
                v.setCenter({2, 1});
            }),
        change<UIView>(
            "transform", [](auto& v) { v.setTransform(CGAffineTransform::identity()); },
            [](auto& v) { v.setTransform(CGAffineTransform::scale(2, 2)); }),
        change<UIView>(
            "hidden", [](auto& v) { v.setHidden(false); }, [](auto& v) { v.setHidden(true); }),
        change<UIView>(
            "alpha", [](auto& v) { v.setAlpha(1); }, [](auto& v) { v.setAlpha(0.5); }),
        // A new colour object of the same colour shows the same.
        change<UIView>(
            "background colour",
            [](auto& v) { v.setBackgroundColor(UIColor::colorWithWhite(1, 1)); },
            [](auto& v) { v.setBackgroundColor(UIColor::colorWithWhite(0, 1)); }),
        change<UIView>(
            "clipping", [](auto& v) { v.setClipsToBounds(false); },
            [](auto& v) { v.setClipsToBounds(true); }),
        change<UILabel>(
            "label text", [](auto& l) { l.setText("一"); }, [](auto& l) { l.setText("二"); }),
        // A new font object of the same font shows the same.
        change<UILabel>(
            "label font", [](auto& l) { l.setFont(nullptr); },
            [](auto& l) { l.setFont(UIFont::systemFontOfSize(9)); }),
        change<UILabel>(
            "label colour", [](auto& l) { l.setTextColor(UIColor::colorWithWhite(0, 1)); },
            [](auto& l) { l.setTextColor(UIColor::redColor()); }),
        change<UILabel>(
            "label alignment", [](auto& l) { l.setTextAlignment(NSTextAlignment::Left); },
            [](auto& l) { l.setTextAlignment(NSTextAlignment::Center); }),
        change<UILabel>(
            "label lines", [](auto& l) { l.setNumberOfLines(1); },
            [](auto& l) { l.setNumberOfLines(0); }),
        change<UILabel>(
            "label shadow",
            [](auto& l) {
                l.setShadowOffset({0, -1});
            },
            [](auto& l) {
                l.setShadowOffset({1, 1});
            }),
        change<UIButton>(
            "button title", [](auto& b) { b.setTitle("开始", UIControlState::Normal); },
            [](auto& b) { b.setTitle("结束", UIControlState::Normal); }),
        change<UIButton>(
            "button title colour",
            [](auto& b) { b.setTitleColor(UIColor::colorWithWhite(0, 1), UIControlState::Normal); },
            [](auto& b) { b.setTitleColor(UIColor::redColor(), UIControlState::Normal); }),
        change<UIButton>(
            "button image", [](auto& b) { b.setImage(nullptr, UIControlState::Normal); },
            [](auto& b) { b.setImage(image("a.png"), UIControlState::Normal); }),
        change<UIButton>(
            "button background image",
            [](auto& b) { b.setBackgroundImage(nullptr, UIControlState::Normal); },
            [](auto& b) { b.setBackgroundImage(image("b.png"), UIControlState::Normal); }),
        change<UIButton>(
            "button highlighted", [](auto& b) { b.setHighlighted(false); },
            [](auto& b) { b.setHighlighted(true); }),
        change<UIButton>(
            "button selected", [](auto& b) { b.setSelected(false); },
            [](auto& b) { b.setSelected(true); }),
        change<UIButton>(
            "button enabled", [](auto& b) { b.setEnabled(true); },
            [](auto& b) { b.setEnabled(false); }),
        change<UIButton>(
            "button insets",
            [](auto& b) {
                b.setContentEdgeInsets({0, 0, 0, 0});
            },
            [](auto& b) {
                b.setContentEdgeInsets({2, 0, 0, 0});
            }),
        // The title label is drawn by the button without being in the tree.
        change<UIButton>(
            "button title font", [](auto& b) { b.titleLabel()->setFont(b.titleLabel()->font()); },
            [](auto& b) { b.titleLabel()->setFont(UIFont::systemFontOfSize(9)); }),
        change<UITextField>(
            "field text", [](auto& f) { f.setText("a"); }, [](auto& f) { f.setText("b"); }),
        change<UITextField>(
            "field typing", [](auto& f) { f.setText("a"); }, [](auto& f) { f.insertText("b"); }),
        change<UITextField>(
            "field placeholder", [](auto& f) { f.setPlaceholder("姓名"); },
            [](auto& f) { f.setPlaceholder("密码"); }),
        change<UITextField>(
            "field secure", [](auto& f) { f.setSecureTextEntry(false); },
            [](auto& f) { f.setSecureTextEntry(true); }),
        change<UITextField>(
            "field border", [](auto& f) { f.setBorderStyle(UITextBorderStyle::None); },
            [](auto& f) { f.setBorderStyle(UITextBorderStyle::Line); }),
        // The caret shows while the field is the first responder.
        change<UITextField>(
            "field caret", [](auto& f) { f.resignFirstResponder(); },
            [](auto& f) { f.becomeFirstResponder(); }),
        change<UITextView>(
            "text view text", [](auto& t) { t.setText("a"); }, [](auto& t) { t.setText("b"); }),
        change<UITextView>(
            "text view typing", [](auto& t) { t.setText("a"); },
            [](auto& t) { t.insertText("b"); }),
        change<UITextView>(
            "text view alignment", [](auto& t) { t.setTextAlignment(NSTextAlignment::Left); },
            [](auto& t) { t.setTextAlignment(NSTextAlignment::Right); }),
        change<UIImageView>(
            "image", [](auto& i) { i.setImage(nullptr); },
            [](auto& i) { i.setImage(image("c.png")); }),
        change<UIImageView>(
            "image highlighted", [](auto& i) { i.setHighlighted(false); },
            [](auto& i) { i.setHighlighted(true); }),
        change<UIImageView>(
            "image content mode", [](auto& i) { i.setContentMode(UIViewContentMode::ScaleToFill); },
            [](auto& i) { i.setContentMode(UIViewContentMode::Center); }),
        change<UIImageView>(
            "image animating",
            [](auto& i) {
                // The images are set here and the animation is stopped, so that second differs
                // from this state by the start of the animation alone. The repeated call must
                // recognise an equal list and an animation that is already stopped.
                i.setAnimationImages({frame});
                i.stopAnimating();
            },
            [](auto& i) { i.startAnimating(); }),
        change<UIActivityIndicatorView>(
            "spinner", [](auto& s) { s.stopAnimating(); }, [](auto& s) { s.startAnimating(); }),
        change<UIProgressView>(
            "progress", [](auto& p) { p.setProgress(0.5); }, [](auto& p) { p.setProgress(0.6); }),
        change<UIPageControl>(
            "page control",
            [](auto& p) {
                // Three pages make index 2, which second selects, the last valid page.
                p.setNumberOfPages(3);
                p.setCurrentPage(0);
            },
            [](auto& p) { p.setCurrentPage(2); }),
        change<UINavigationBar>(
            "bar tint", [](auto& b) { b.setTintColor(nullptr); },
            [](auto& b) { b.setTintColor(UIColor::redColor()); }),
        change<UIScrollView>(
            "content offset",
            [](auto& s) {
                // The frame and content size come before the offset and give it room: content 400
                // high in a frame of 100 leaves 300 points to scroll, so the offset of 40 set by
                // second is within range.
                s.setFrame(CGRectMake(0, 0, 100, 100));
                s.setContentSize({100, 400});
                s.setContentOffset({0, 0});
            },
            [](auto& s) {
                s.setContentOffset({0, 40});
            }),
        change<UIScrollView>(
            "content size",
            [](auto& s) {
                // Just the height grows from 400 to 800 while the offset is left alone, so the
                // mark has to come from the size itself.
                s.setContentSize({100, 400});
            },
            [](auto& s) {
                s.setContentSize({100, 800});
            }),
        change<UITableView>(
            "separator",
            [](auto& t) { t.setSeparatorStyle(UITableViewCellSeparatorStyle::SingleLine); },
            [](auto& t) { t.setSeparatorStyle(UITableViewCellSeparatorStyle::None); }),
        change<UITableViewCell>(
            "cell selected", [](auto& c) { c.setSelected(false); },
            [](auto& c) { c.setSelected(true); }),
        change<UITableViewCell>(
            "cell accessory",
            [](auto& c) { c.setAccessoryType(UITableViewCellAccessoryType::None); },
            [](auto& c) { c.setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator); }),
    };
    return table;
}

class DisplayChangesTest : public VirtualTime {
  protected:
    void SetUp() override {
        VirtualTime::SetUp();
        // Serves as the screen for the tests that add views to it. A new one for each test keeps
        // subviews from carrying over.
        window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
    }
    void TearDown() override {
        // The first responder, the keyboard and the alert panels are reached through static calls
        // and outlive the window, so they are cleared here. A focused field or an open panel would
        // otherwise still be there when the next test starts.
        UIResponder::clearFirstResponder();
        Keyboard::reset();
        AlertPanel::dismissAllSilently();
        VirtualTime::TearDown();
    }

    // Whether the call marked the screen.
    static bool marks(const std::function<void()>& call) {
        // Compares the counter instead of taking the damage, so a call that marks several times
        // gives the same answer as one that marks once, and the recorded areas stay available to a
        // later take().
        auto before = DisplayChanges::count();
        call();
        return DisplayChanges::count() != before;
    }

    std::shared_ptr<UIWindow> window;
};

TEST_F(DisplayChangesTest, EveryPropertyThatDrawingReadsMarksWhenItChangesAndOnlyThen) {
    for (const Change& c : changes()) {
        SCOPED_TRACE(c.what);
        auto view = c.make();
        // Must come before the setters, because a view outside a window marks nothing and the
        // check for a new value would fail.
        window->addSubview(view);
        // Brings the view to a known state whatever its defaults are. Whether this first call
        // marks is left unchecked, as the value may or may not equal the default.
        c.first(*view);
        EXPECT_FALSE(marks([&] { c.first(*view); })) << "the same value again";
        EXPECT_TRUE(marks([&] { c.second(*view); })) << "a new value";
        // Leaves the window empty for the next row, so its view is not affected by earlier ones.
        view->removeFromSuperview();
    }
}

TEST_F(DisplayChangesTest, AViewOutsideEveryWindowMarksNothingUntilItIsPutInOne) {
    auto parent = std::make_shared<UIView>(CGRectMake(0, 0, 100, 100));
    auto label = std::make_shared<UILabel>(CGRectMake(0, 0, 50, 20));
    auto button = std::make_shared<UIButton>(CGRectMake(0, 0, 50, 20));
    parent->addSubview(label);
    parent->addSubview(button);
    // Covers three routes at once: a direct subview, a button's title label, which reaches the
    // screen through its button, and the root of the detached tree itself.
    EXPECT_FALSE(marks([&] {
        label->setText("离屏");
        button->titleLabel()->setFont(UIFont::systemFontOfSize(9));
        parent->setAlpha(0.5);
    }));
    EXPECT_TRUE(marks([&] { window->addSubview(parent); }));
    EXPECT_TRUE(marks([&] { label->setText("在屏"); }));
    // The removal marks because the label was on screen until then. After it the label has no
    // window, so the next text change is silent.
    EXPECT_TRUE(marks([&] { label->removeFromSuperview(); }));
    EXPECT_FALSE(marks([&] { label->setText("又离屏"); }));
}

TEST_F(DisplayChangesTest, TheOrderOfSubviewsMarksOnlyWhenItMoves) {
    auto a = std::make_shared<UIView>(), b = std::make_shared<UIView>();
    window->addSubview(a);
    window->addSubview(b);
    // The order is a, b from back to front, so b is already in front and a already at the back,
    // and neither call moves anything.
    EXPECT_FALSE(marks([&] { window->bringSubviewToFront(b.get()); }));
    EXPECT_FALSE(marks([&] { window->sendSubviewToBack(a.get()); }));
    // From here each call really moves a view: the order becomes b, a, then a, b again, and
    // inserting a above b ends with b, a.
    EXPECT_TRUE(marks([&] { window->bringSubviewToFront(a.get()); }));
    EXPECT_TRUE(marks([&] { window->sendSubviewToBack(a.get()); }));
    EXPECT_TRUE(marks([&] { window->insertSubviewAbove(a, b.get()); }));
}

TEST_F(DisplayChangesTest, TakingTheLayerToChangeItMarksReadingItDoesNot) {
    auto view = std::make_shared<UIView>(CGRectMake(0, 0, 50, 50));
    window->addSubview(view);
    // The const reference selects the const layer(), the one meant for reading. Calling layer() on
    // the view pointer instead picks the overload that hands out a layer to be changed.
    const UIView& shown = *view;
    EXPECT_FALSE(marks([&] { (void)shown.layer().cornerRadius; }));
    // The write goes straight into the layer's field, so asking for a changeable layer is what
    // counts as the change. Code that just reads should go through a const view to avoid needless
    // marks.
    EXPECT_TRUE(marks([&] { view->layer().cornerRadius = 6; }));
    // An explicit request to redraw marks even though no property has a new value.
    EXPECT_TRUE(marks([&] { view->setNeedsDisplay(); }));
}

TEST_F(DisplayChangesTest, PanelsKeyboardWindowsTurnsAndPixelsMarkTheScreen) {
    auto app = UIApplication::sharedApplication();
    auto alert = std::make_shared<UIAlertView>("提示", "网络不可用", nullptr, "确定");
    // An alert that is not yet shown behaves like a view outside a window: its message can change
    // without a mark. The same setter marks once the alert is up.
    EXPECT_FALSE(marks([&] { alert->setMessage("未显示"); }));
    EXPECT_TRUE(marks([&] { alert->show(); }));
    EXPECT_TRUE(marks([&] { alert->setMessage("显示中"); }));
    EXPECT_TRUE(marks([&] { alert->dismissWithClickedButtonIndex(0, false); }));

    EXPECT_TRUE(marks([] { Keyboard::show(); }));
    // The keyboard is already showing, so a second request changes nothing on screen.
    EXPECT_FALSE(marks([] { Keyboard::show(); }));
    EXPECT_TRUE(marks([] { Keyboard::hide(); }));

    // The key window belongs to the shared application, so the earlier one is kept and put back
    // after the checks.
    auto old = app->keyWindow();
    EXPECT_TRUE(marks([&] { window->makeKeyWindow(); }));
    EXPECT_FALSE(marks([&] { window->makeKeyWindow(); }));
    app->setKeyWindow(old);

    // Remembered for two uses: setting it again must be silent, and it restores the application
    // for later tests after the turn to landscape.
    auto turned = app->statusBarOrientation();
    EXPECT_FALSE(marks([&] { app->setStatusBarOrientation(turned); }));
    EXPECT_TRUE(
        marks([&] { app->setStatusBarOrientation(UIInterfaceOrientation::LandscapeRight); }));
    app->setStatusBarOrientation(turned);

    auto picture = image("e.png");
    // The image is in no view here, yet new pixels still mark the screen. The bitmap is one pixel,
    // given as four bytes.
    EXPECT_TRUE(marks([&] { picture->setBitmap(Bitmap{1, 1, {0, 0, 0, 255}}); }));
}

TEST_F(DisplayChangesTest, AWebViewMarksWhenItsPageArrivesNotWhenTheSamePageComesAgain) {
    auto web = std::make_shared<UIWebView>(CGRectMake(0, 0, 320, 200));
    window->addSubview(web);
    web->loadHTMLString("<p>第一页</p>", "");
    // Loading merely queues the page here; the check is on the turn of the loop that delivers it.
    // A mark made by the load call itself would fall outside this measurement.
    EXPECT_TRUE(marks([&] { loop().runUntilIdle(); }));
    web->loadHTMLString("<p>第一页</p>", "");
    // The page is delivered a second time, but its content equals what is already shown, so the
    // screen stays unmarked.
    EXPECT_FALSE(marks([&] { loop().runUntilIdle(); }));
    web->loadHTMLString("<p>第二页</p>", "");
    EXPECT_TRUE(marks([&] { loop().runUntilIdle(); }));
}

// Where a change marks the screen: the view's frame in the window's points with its shadow, two
// points around for smoothed edges, and where it was as well as where it is; nothing at all for
// a view that is not on screen.
struct Damaged {
    std::string what;
    // Builds the views in the window and returns the change to make.
    std::function<std::function<void()>(UIWindow&)> setUp;
    // Compared with the counter, separately from the areas, so a hidden view must neither count as
    // a change nor leave an area behind.
    bool marks;
    // In window coordinates and in the order they are reported, the old place before the new one.
    // Empty when marks is false.
    std::vector<CGRect> areas;
};

// Puts the view into its parent at once, so a case can go on to change the parent or the view as
// part of its setup.
std::shared_ptr<UIView> placed(UIView& parent, CGRect frame) {
    auto view = std::make_shared<UIView>(frame);
    parent.addSubview(view);
    return view;
}

// The change most cases make: a new background.
std::function<void()> recolour(const std::shared_ptr<UIView>& view) {
    // Holds the view by shared_ptr, as the local variables of the setup function are gone by the
    // time the change runs.
    return [view] { view->setBackgroundColor(UIColor::redColor()); };
}

const std::vector<Damaged>& damagedCases() {
    static const std::vector<Damaged> table = {
        {"a label's text: its frame",
         [](UIWindow& w) {
             // Two points are added on all four sides: x 10 - 2 = 8, y 20 - 2 = 18, width 100 + 4
             // = 104 and height 30 + 4 = 34.
             auto label = std::make_shared<UILabel>(CGRectMake(10, 20, 100, 30));
             w.addSubview(label);
             return std::function<void()>([label] { label->setText("新"); });
         },
         true,
         {CGRectMake(8, 18, 104, 34)}},
        {"a moved view: where it was and where it is",
         [](UIWindow& w) {
             // The two places are reported as separate areas, not as one rectangle spanning the
             // gap between them. The area at the window's corner keeps its negative origin of -2,
             // so areas are not cut to the window.
             auto view = placed(w, CGRectMake(0, 0, 50, 50));
             return std::function<void()>([view] { view->setFrame(CGRectMake(100, 0, 50, 50)); });
         },
         true,
         {CGRectMake(-2, -2, 54, 54), CGRectMake(98, -2, 54, 54)}},
        {"inside a moved parent, in window coordinates",
         [](UIWindow& w) {
             // The parent's origin is added to the child's: x 100 + 10 - 2 = 108 and y 200 + 10 -
             // 2 = 208. The size is the child's 20 plus 4, and the parent's own area is not
             // reported.
             auto parent = placed(w, CGRectMake(100, 200, 100, 100));
             auto child = placed(*parent, CGRectMake(10, 10, 20, 20));
             return recolour(child);
         },
         true,
         {CGRectMake(108, 208, 24, 24)}},
        {"with its shadow",
         [](UIWindow& w) {
             auto view = placed(w, CGRectMake(50, 50, 40, 40));
             // The view covers 50 to 90 both ways. Its shadow, moved by 4 and widened by 3, covers
             // 51 to 97, so together they span 50 to 97. With two points on both sides that is 48
             // to 99, a size of 51.
             view->layer().shadowOpacity = 0.5;
             view->layer().shadowRadius = 3;
             view->layer().shadowOffset = {4, 4};
             return recolour(view);
         },
         true,
         {CGRectMake(48, 48, 51, 51)}},
        {"a hidden view",
         [](UIWindow& w) {
             auto view = placed(w, CGRectMake(0, 0, 50, 50));
             // Hidden during the setup, so that the recolouring is the one change measured.
             view->setHidden(true);
             return recolour(view);
         },
         false,
         {}},
        {"hiding a view: where it was",
         [](UIWindow& w) {
             auto view = placed(w, CGRectMake(0, 100, 50, 50));
             // The view is no longer visible after the call, so the area has to come from where it
             // was shown before.
             return std::function<void()>([view] { view->setHidden(true); });
         },
         true,
         {CGRectMake(-2, 98, 54, 54)}},
        {"inside a hidden parent",
         [](UIWindow& w) {
             auto parent = placed(w, CGRectMake(0, 0, 100, 100));
             auto child = placed(*parent, CGRectMake(0, 0, 10, 10));
             // The child's own hidden flag stays unset, so the check has to look at its ancestors
             // as well.
             parent->setHidden(true);
             return recolour(child);
         },
         false,
         {}},
        {"outside its scroll view's bounds",
         [](UIWindow& w) {
             auto scroll = std::make_shared<UIScrollView>(CGRectMake(0, 0, 100, 100));
             w.addSubview(scroll);
             scroll->setContentSize({100, 1000});
             // The scroll view shows content from 0 to 100 and the row starts at 500, so no part
             // of it is visible.
             auto row = placed(*scroll, CGRectMake(0, 500, 100, 40));
             return recolour(row);
         },
         false,
         {}},
        {"half inside its scroll view's bounds: the half shown",
         [](UIWindow& w) {
             auto scroll = std::make_shared<UIScrollView>(CGRectMake(0, 100, 100, 100));
             w.addSubview(scroll);
             scroll->setContentSize({100, 1000});
             // Content at y 130 appears in the window at 100 + 130 - 50 = 180, so the row spans
             // 180 to 220. The scroll view ends at 200, which leaves 180 to 200. The two points
             // are added after that cut, giving 178 to 202, a height of 24.
             scroll->setContentOffset({0, 50});
             auto row = placed(*scroll, CGRectMake(0, 130, 100, 40));
             return recolour(row);
         },
         true,
         {CGRectMake(-2, 178, 104, 24)}},
        {"a screen's view taken off the window (a screen pushed over it)",
         [](UIWindow& w) {
             auto screen = placed(w, CGRectMake(0, 0, 320, 480));
             auto label = std::make_shared<UILabel>(CGRectMake(10, 10, 100, 20));
             screen->addSubview(label);
             screen->removeFromSuperview();
             // Capturing screen keeps the removed parent alive, so the label still has a superview
             // when its text changes. What it lacks is a window above that parent.
             return std::function<void()>([label, screen] { label->setText("走马灯"); });
         },
         false,
         {}},
    };
    return table;
}

TEST_F(DisplayChangesTest, AChangeMarksTheAreaItTouchedAndNothingWhenItIsNotOnScreen) {
    for (const Damaged& c : damagedCases()) {
        SCOPED_TRACE(c.what);
        // A window of its own for each row, so views from earlier rows cannot add areas.
        auto screen = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
        auto change = c.setUp(*screen);
        // Building the views marks areas of its own. They are discarded here, so that the next
        // take() returns just what the change caused.
        DisplayChanges::take();
        EXPECT_EQ(marks(change), c.marks);
        auto damage = DisplayChanges::take();
        // A change that marked the screen as a whole would redraw correctly but lose the point of
        // reporting areas.
        EXPECT_FALSE(damage.whole);
        EXPECT_EQ(damage.areas.size(), c.areas.size());
        // The size check above does not stop the test, so the loop runs to the shorter of the two
        // lists and cannot index past the end of either.
        for (std::size_t i = 0; i < std::min(damage.areas.size(), c.areas.size()); ++i) {
            // Positions are sums of floating point offsets, so they are compared with a tiny
            // tolerance.
            EXPECT_NEAR(damage.areas[i].minX(), c.areas[i].minX(), 1e-9);
            EXPECT_NEAR(damage.areas[i].minY(), c.areas[i].minY(), 1e-9);
            EXPECT_NEAR(damage.areas[i].size.width, c.areas[i].size.width, 1e-9);
            EXPECT_NEAR(damage.areas[i].size.height, c.areas[i].size.height, 1e-9);
        }
    }
}

}  // namespace
