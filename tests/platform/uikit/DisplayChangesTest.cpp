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

std::shared_ptr<UIImage> image(const std::string& name) {
    return std::make_shared<UIImage>(CGSize{10, 10}, 1, name);
}

// One property of one kind of view: `first` sets a value, `second` a different one. Setting
// the first again must mark nothing; setting the second must mark the screen.
struct Change {
    std::string what;
    std::function<std::shared_ptr<UIView>()> make;
    std::function<void(UIView&)> first;
    std::function<void(UIView&)> second;
};

template <class V>
Change change(std::string what, std::function<void(V&)> first, std::function<void(V&)> second) {
    return {std::move(what), [] { return std::make_shared<V>(); },
            [first](UIView& v) { first(dynamic_cast<V&>(v)); },
            [second](UIView& v) { second(dynamic_cast<V&>(v)); }};
}

const std::vector<Change>& changes() {
    using Label = std::function<void(UILabel&)>;
    using Button = std::function<void(UIButton&)>;
    using Field = std::function<void(UITextField&)>;
    using Text = std::function<void(UITextView&)>;
    using Image = std::function<void(UIImageView&)>;
    using View = std::function<void(UIView&)>;
    static const std::vector<Change> table = {
        change<UIView>("frame", View([](UIView& v) { v.setFrame(CGRectMake(0, 0, 50, 50)); }),
                       [](UIView& v) { v.setFrame(CGRectMake(5, 0, 50, 50)); }),
        change<UIView>("bounds origin",
                       View([](UIView& v) { v.setBounds(CGRectMake(0, 0, 50, 50)); }),
                       [](UIView& v) { v.setBounds(CGRectMake(0, 10, 50, 50)); }),
        change<UIView>("center", View([](UIView& v) {
                           v.setCenter({1, 1});
                       }),
                       [](UIView& v) {
                           v.setCenter({2, 1});
                       }),
        change<UIView>("transform",
                       View([](UIView& v) { v.setTransform(CGAffineTransform::identity()); }),
                       [](UIView& v) { v.setTransform(CGAffineTransform::scale(2, 2)); }),
        change<UIView>("hidden", View([](UIView& v) { v.setHidden(false); }),
                       [](UIView& v) { v.setHidden(true); }),
        change<UIView>("alpha", View([](UIView& v) { v.setAlpha(1); }),
                       [](UIView& v) { v.setAlpha(0.5); }),
        // A new colour object of the same colour shows the same.
        change<UIView>("background colour",
                       View([](UIView& v) { v.setBackgroundColor(UIColor::colorWithWhite(1, 1)); }),
                       [](UIView& v) { v.setBackgroundColor(UIColor::colorWithWhite(0, 1)); }),
        change<UIView>("clipping", View([](UIView& v) { v.setClipsToBounds(false); }),
                       [](UIView& v) { v.setClipsToBounds(true); }),
        change<UILabel>("label text", Label([](UILabel& l) { l.setText("一"); }),
                        [](UILabel& l) { l.setText("二"); }),
        change<UILabel>("label font", Label([](UILabel& l) { l.setFont(nullptr); }),
                        [](UILabel& l) { l.setFont(UIFont::systemFontOfSize(9)); }),
        change<UILabel>("label colour",
                        Label([](UILabel& l) { l.setTextColor(UIColor::colorWithWhite(0, 1)); }),
                        [](UILabel& l) { l.setTextColor(UIColor::redColor()); }),
        change<UILabel>("label alignment",
                        Label([](UILabel& l) { l.setTextAlignment(NSTextAlignment::Left); }),
                        [](UILabel& l) { l.setTextAlignment(NSTextAlignment::Center); }),
        change<UILabel>("label lines", Label([](UILabel& l) { l.setNumberOfLines(1); }),
                        [](UILabel& l) { l.setNumberOfLines(0); }),
        change<UILabel>("label shadow", Label([](UILabel& l) {
                            l.setShadowOffset({0, -1});
                        }),
                        [](UILabel& l) {
                            l.setShadowOffset({1, 1});
                        }),
        change<UIButton>("button title",
                         Button([](UIButton& b) { b.setTitle("开始", UIControlState::Normal); }),
                         [](UIButton& b) { b.setTitle("结束", UIControlState::Normal); }),
        change<UIButton>(
            "button title colour", Button([](UIButton& b) {
                b.setTitleColor(UIColor::colorWithWhite(0, 1), UIControlState::Normal);
            }),
            [](UIButton& b) { b.setTitleColor(UIColor::redColor(), UIControlState::Normal); }),
        change<UIButton>("button image",
                         Button([](UIButton& b) { b.setImage(nullptr, UIControlState::Normal); }),
                         [](UIButton& b) { b.setImage(image("a.png"), UIControlState::Normal); }),
        change<UIButton>(
            "button background image",
            Button([](UIButton& b) { b.setBackgroundImage(nullptr, UIControlState::Normal); }),
            [](UIButton& b) { b.setBackgroundImage(image("b.png"), UIControlState::Normal); }),
        change<UIButton>("button highlighted", Button([](UIButton& b) { b.setHighlighted(false); }),
                         [](UIButton& b) { b.setHighlighted(true); }),
        change<UIButton>("button selected", Button([](UIButton& b) { b.setSelected(false); }),
                         [](UIButton& b) { b.setSelected(true); }),
        change<UIButton>("button enabled", Button([](UIButton& b) { b.setEnabled(true); }),
                         [](UIButton& b) { b.setEnabled(false); }),
        change<UIButton>("button insets", Button([](UIButton& b) {
                             b.setContentEdgeInsets({0, 0, 0, 0});
                         }),
                         [](UIButton& b) {
                             b.setContentEdgeInsets({2, 0, 0, 0});
                         }),
        // The title label is drawn by the button without being in the tree.
        change<UIButton>("button title font", Button([](UIButton& b) {
                             b.titleLabel()->setFont(b.titleLabel()->font());
                         }),
                         [](UIButton& b) { b.titleLabel()->setFont(UIFont::systemFontOfSize(9)); }),
        change<UITextField>("field text", Field([](UITextField& f) { f.setText("a"); }),
                            [](UITextField& f) { f.setText("b"); }),
        change<UITextField>("field typing", Field([](UITextField& f) { f.setText("a"); }),
                            [](UITextField& f) { f.insertText("b"); }),
        change<UITextField>("field placeholder",
                            Field([](UITextField& f) { f.setPlaceholder("姓名"); }),
                            [](UITextField& f) { f.setPlaceholder("密码"); }),
        change<UITextField>("field secure",
                            Field([](UITextField& f) { f.setSecureTextEntry(false); }),
                            [](UITextField& f) { f.setSecureTextEntry(true); }),
        change<UITextField>("field border", Field([](UITextField& f) {
                                f.setBorderStyle(UITextBorderStyle::None);
                            }),
                            [](UITextField& f) { f.setBorderStyle(UITextBorderStyle::Line); }),
        // The caret shows while the field is the first responder.
        change<UITextField>("field caret", Field([](UITextField& f) { f.resignFirstResponder(); }),
                            [](UITextField& f) { f.becomeFirstResponder(); }),
        change<UITextView>("text view text", Text([](UITextView& t) { t.setText("a"); }),
                           [](UITextView& t) { t.setText("b"); }),
        change<UITextView>("text view typing", Text([](UITextView& t) { t.setText("a"); }),
                           [](UITextView& t) { t.insertText("b"); }),
        change<UITextView>("text view alignment",
                           Text([](UITextView& t) { t.setTextAlignment(NSTextAlignment::Left); }),
                           [](UITextView& t) { t.setTextAlignment(NSTextAlignment::Right); }),
        change<UIImageView>("image", Image([](UIImageView& i) { i.setImage(nullptr); }),
                            [](UIImageView& i) { i.setImage(image("c.png")); }),
        change<UIImageView>("image highlighted",
                            Image([](UIImageView& i) { i.setHighlighted(false); }),
                            [](UIImageView& i) { i.setHighlighted(true); }),
        change<UIImageView>("image content mode", Image([](UIImageView& i) {
                                i.setContentMode(UIViewContentMode::ScaleToFill);
                            }),
                            [](UIImageView& i) { i.setContentMode(UIViewContentMode::Center); }),
        change<UIImageView>("image animating", Image([](UIImageView& i) {
                                static const auto frame = image("d.png");
                                i.setAnimationImages({frame});
                                i.stopAnimating();
                            }),
                            [](UIImageView& i) { i.startAnimating(); }),
        change<UIActivityIndicatorView>("spinner",
                                        std::function<void(UIActivityIndicatorView&)>(
                                            [](UIActivityIndicatorView& s) { s.stopAnimating(); }),
                                        [](UIActivityIndicatorView& s) { s.startAnimating(); }),
        change<UIProgressView>(
            "progress",
            std::function<void(UIProgressView&)>([](UIProgressView& p) { p.setProgress(0.5); }),
            [](UIProgressView& p) { p.setProgress(0.6); }),
        change<UIPageControl>("page control",
                              std::function<void(UIPageControl&)>([](UIPageControl& p) {
                                  p.setNumberOfPages(3);
                                  p.setCurrentPage(0);
                              }),
                              [](UIPageControl& p) { p.setCurrentPage(2); }),
        change<UINavigationBar>("bar tint",
                                std::function<void(UINavigationBar&)>(
                                    [](UINavigationBar& b) { b.setTintColor(nullptr); }),
                                [](UINavigationBar& b) { b.setTintColor(UIColor::redColor()); }),
        change<UIScrollView>("content offset",
                             std::function<void(UIScrollView&)>([](UIScrollView& s) {
                                 s.setFrame(CGRectMake(0, 0, 100, 100));
                                 s.setContentSize({100, 400});
                                 s.setContentOffset({0, 0});
                             }),
                             [](UIScrollView& s) {
                                 s.setContentOffset({0, 40});
                             }),
        change<UIScrollView>("content size",
                             std::function<void(UIScrollView&)>([](UIScrollView& s) {
                                 s.setContentSize({100, 400});
                             }),
                             [](UIScrollView& s) {
                                 s.setContentSize({100, 800});
                             }),
        change<UITableView>(
            "separator", std::function<void(UITableView&)>([](UITableView& t) {
                t.setSeparatorStyle(UITableViewCellSeparatorStyle::SingleLine);
            }),
            [](UITableView& t) { t.setSeparatorStyle(UITableViewCellSeparatorStyle::None); }),
        change<UITableViewCell>(
            "cell selected",
            std::function<void(UITableViewCell&)>([](UITableViewCell& c) { c.setSelected(false); }),
            [](UITableViewCell& c) { c.setSelected(true); }),
        change<UITableViewCell>(
            "cell accessory", std::function<void(UITableViewCell&)>([](UITableViewCell& c) {
                c.setAccessoryType(UITableViewCellAccessoryType::None);
            }),
            [](UITableViewCell& c) {
                c.setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
            }),
    };
    return table;
}

class DisplayChangesTest : public VirtualTime {
  protected:
    void SetUp() override {
        VirtualTime::SetUp();
        window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
    }
    void TearDown() override {
        UIResponder::clearFirstResponder();
        Keyboard::reset();
        AlertPanel::dismissAllSilently();
        VirtualTime::TearDown();
    }

    // Whether the call marked the screen.
    static bool marks(const std::function<void()>& call) {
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
        window->addSubview(view);
        c.first(*view);
        EXPECT_FALSE(marks([&] { c.first(*view); })) << "the same value again";
        EXPECT_TRUE(marks([&] { c.second(*view); })) << "a new value";
        view->removeFromSuperview();
    }
}

TEST_F(DisplayChangesTest, AViewOutsideEveryWindowMarksNothingUntilItIsPutInOne) {
    auto parent = std::make_shared<UIView>(CGRectMake(0, 0, 100, 100));
    auto label = std::make_shared<UILabel>(CGRectMake(0, 0, 50, 20));
    auto button = std::make_shared<UIButton>(CGRectMake(0, 0, 50, 20));
    parent->addSubview(label);
    parent->addSubview(button);
    EXPECT_FALSE(marks([&] {
        label->setText("离屏");
        button->titleLabel()->setFont(UIFont::systemFontOfSize(9));
        parent->setAlpha(0.5);
    }));
    EXPECT_TRUE(marks([&] { window->addSubview(parent); }));
    EXPECT_TRUE(marks([&] { label->setText("在屏"); }));
    EXPECT_TRUE(marks([&] { label->removeFromSuperview(); }));
    EXPECT_FALSE(marks([&] { label->setText("又离屏"); }));
}

TEST_F(DisplayChangesTest, TheOrderOfSubviewsMarksOnlyWhenItMoves) {
    auto a = std::make_shared<UIView>(), b = std::make_shared<UIView>();
    window->addSubview(a);
    window->addSubview(b);
    EXPECT_FALSE(marks([&] { window->bringSubviewToFront(b.get()); }));
    EXPECT_FALSE(marks([&] { window->sendSubviewToBack(a.get()); }));
    EXPECT_TRUE(marks([&] { window->bringSubviewToFront(a.get()); }));
    EXPECT_TRUE(marks([&] { window->sendSubviewToBack(a.get()); }));
    EXPECT_TRUE(marks([&] { window->insertSubviewAbove(a, b.get()); }));
}

TEST_F(DisplayChangesTest, TakingTheLayerToChangeItMarksReadingItDoesNot) {
    auto view = std::make_shared<UIView>(CGRectMake(0, 0, 50, 50));
    window->addSubview(view);
    const UIView& shown = *view;
    EXPECT_FALSE(marks([&] { (void)shown.layer().cornerRadius; }));
    EXPECT_TRUE(marks([&] { view->layer().cornerRadius = 6; }));
    EXPECT_TRUE(marks([&] { view->setNeedsDisplay(); }));
}

TEST_F(DisplayChangesTest, PanelsKeyboardWindowsTurnsAndPixelsMarkTheScreen) {
    auto app = UIApplication::sharedApplication();
    auto alert = std::make_shared<UIAlertView>("提示", "网络不可用", nullptr, "确定");
    EXPECT_FALSE(marks([&] { alert->setMessage("未显示"); }));
    EXPECT_TRUE(marks([&] { alert->show(); }));
    EXPECT_TRUE(marks([&] { alert->setMessage("显示中"); }));
    EXPECT_TRUE(marks([&] { alert->dismissWithClickedButtonIndex(0, false); }));

    EXPECT_TRUE(marks([] { Keyboard::show(); }));
    EXPECT_FALSE(marks([] { Keyboard::show(); }));
    EXPECT_TRUE(marks([] { Keyboard::hide(); }));

    auto old = app->keyWindow();
    EXPECT_TRUE(marks([&] { window->makeKeyWindow(); }));
    EXPECT_FALSE(marks([&] { window->makeKeyWindow(); }));
    app->setKeyWindow(old);

    auto turned = app->statusBarOrientation();
    EXPECT_FALSE(marks([&] { app->setStatusBarOrientation(turned); }));
    EXPECT_TRUE(
        marks([&] { app->setStatusBarOrientation(UIInterfaceOrientation::LandscapeRight); }));
    app->setStatusBarOrientation(turned);

    auto picture = image("e.png");
    EXPECT_TRUE(marks([&] { picture->setBitmap(Bitmap{1, 1, {0, 0, 0, 255}}); }));
}

TEST_F(DisplayChangesTest, AWebViewMarksWhenItsPageArrivesNotWhenTheSamePageComesAgain) {
    auto web = std::make_shared<UIWebView>(CGRectMake(0, 0, 320, 200));
    window->addSubview(web);
    web->loadHTMLString("<p>第一页</p>", "");
    EXPECT_TRUE(marks([&] { loop().runUntilIdle(); }));
    web->loadHTMLString("<p>第一页</p>", "");
    EXPECT_FALSE(marks([&] { loop().runUntilIdle(); }));
    web->loadHTMLString("<p>第二页</p>", "");
    EXPECT_TRUE(marks([&] { loop().runUntilIdle(); }));
}

}  // namespace
