/*
 * Runs the layout checker on small windows whose faults are known and compares the problems it
 * reports. A case starts from an empty white window, adds views through the fixture's label and
 * button builders, and reads the problem strings, whose beginning tells the kind of fault. The
 * text metrics are shared state outside the fixture: SetUp installs the font book's and TearDown
 * removes them again.
 */
#include "tests/support/LayoutCheck.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/render/FontBook.h"
#include "platform/uikit/UIScreen.h"
#include "tests/support/VirtualTime.h"

namespace {

// The checker the screen tests lean on: each fault it is there for is found, alone.
class LayoutCheckTest : public VirtualTime {
  protected:
    void SetUp() override {
        VirtualTime::SetUp();
        UIScreen::mainScreen()->reset();
        FontBook::installAsTextMetrics();
        freshWindow();
    }
    void freshWindow() {
        // Makes a new window instead of emptying the old one, so no view of an earlier case, and
        // no fault of it, shows up in the next result.
        window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
        window->setBackgroundColor(UIColor::whiteColor());
    }
    void TearDown() override {
        UIFont::setTextMetrics(nullptr);
        VirtualTime::TearDown();
    }

    std::shared_ptr<UILabel> label(const CGRect& frame, std::shared_ptr<UIColor> color) {
        auto view = std::make_shared<UILabel>(frame);
        view->setText("我的答案");
        view->setTextColor(std::move(color));
        window->addSubview(view);
        return view;
    }
    std::shared_ptr<UIButton> button(const CGRect& frame) {
        auto view = std::make_shared<UIButton>(frame);
        view->setTitle("下一题", UIControlState::Normal);
        view->setTitleColor(UIColor::whiteColor(), UIControlState::Normal);
        view->setBackgroundColor(std::make_shared<UIColor>(0.1, 0.3, 0.7, 1));
        window->addSubview(view);
        return view;
    }

    std::shared_ptr<UIWindow> window;
};

TEST_F(LayoutCheckTest, FindsOverlapsAndFaintTextAndNothingOnACleanScreen) {
    struct Case {
        const char* what;
        std::function<void()> build;
        const char* found;  // the start of the one problem, or nullptr for none
    };
    const Case cases[] = {
        {"side by side, dark on white",
         [this] {
             label(CGRectMake(10, 10, 100, 30), UIColor::blackColor());
             button(CGRectMake(150, 10, 100, 30));
         },
         nullptr},
        {"a button over a label",
         [this] {
             // The label covers x 10 to 110 and y 10 to 40, the button x 60 to 160 and y 20 to 50,
             // so they share a patch of 50 by 20 points.
             label(CGRectMake(10, 10, 100, 30), UIColor::blackColor());
             button(CGRectMake(60, 20, 100, 30));
         },
         "overlap: "},
        {"light grey on white",
         [this] {
             label(CGRectMake(10, 10, 100, 30), std::make_shared<UIColor>(0.9, 0.9, 0.9, 1));
         },
         "contrast: "},
    };
    for (const auto& c : cases) {
        freshWindow();
        c.build();
        auto problems = LayoutCheck::of(*window).problems();
        if (!c.found) {
            EXPECT_TRUE(problems.empty()) << c.what << "\n" << LayoutCheck::describe(problems);
            // Leaves before rfind, which must not be given a null pointer.
            continue;
        }
        // Has to be an ASSERT, because problems[0] is read next and an empty list has no such
        // element.
        ASSERT_EQ(problems.size(), 1u) << c.what << "\n" << LayoutCheck::describe(problems);
        // Searching back from position 0 can match only at the very start, so the result is 0 for
        // the expected prefix and npos otherwise.
        EXPECT_EQ(problems[0].rfind(c.found, 0), 0u) << c.what << ": " << problems[0];
    }
}

TEST_F(LayoutCheckTest, AViewMeantToCoverIsNoOverlap) {
    label(CGRectMake(10, 10, 100, 30), UIColor::blackColor());
    auto cover = button(CGRectMake(60, 20, 100, 30));
    // Shows first that the pair counts as a fault, so that the empty result below is due to the
    // exception alone.
    EXPECT_EQ(LayoutCheck::of(*window).problems().size(), 1u);
    auto left = LayoutCheck::of(*window).except(cover).problems();
    EXPECT_TRUE(left.empty()) << LayoutCheck::describe(left);
}

}  // namespace
