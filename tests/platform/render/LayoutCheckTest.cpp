/*
 * Tests the layout checker by building small screens in a 320 x 480 window and reading the
 * problems it lists. A table of cases pairs a screen with the start of the one problem expected,
 * or with none. The other tests cover the two ways of silencing a finding: allowing a named
 * problem and leaving out a view. The fixture measures text with the real fonts, since whether a
 * text is cut depends on its width.
 */
#include "tests/support/LayoutCheck.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/render/FontBook.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITableViewCell.h"
#include "tests/support/VirtualTime.h"

namespace {

// The checker the screen tests lean on: each fault it is there for is found, alone.
class LayoutCheckTest : public VirtualTime {
  protected:
    void SetUp() override {
        VirtualTime::SetUp();
        UIScreen::mainScreen()->reset();
        // The metrics are shared by the whole process, so TearDown takes them away again;
        // otherwise later tests would measure with them too.
        FontBook::installAsTextMetrics();
        freshWindow();
    }
    // Replaces the window, so views added for an earlier case are gone. The white background is
    // what the contrast cases are judged against.
    void freshWindow() {
        window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
        window->setBackgroundColor(UIColor::whiteColor());
    }
    void TearDown() override {
        UIFont::setTextMetrics(nullptr);
        VirtualTime::TearDown();
    }

    std::shared_ptr<UILabel> label(const CGRect& frame, std::shared_ptr<UIColor> color,
                                   const std::string& text = "我的答案") {
        auto view = std::make_shared<UILabel>(frame);
        view->setText(text);
        view->setTextColor(std::move(color));
        window->addSubview(view);
        return view;
    }
    // White on dark blue, so the button's own title raises no contrast problem and a case finds
    // just the fault it builds.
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
             // The label ends at x = 110 and the button starts at 150.
             button(CGRectMake(150, 10, 100, 44));
         },
         nullptr},
        {"a button over a label",
         [this] {
             label(CGRectMake(10, 10, 100, 30), UIColor::blackColor());
             // The two share the area from x = 60 to 110 and y = 20 to 40, while neither holds the
             // other whole.
             button(CGRectMake(60, 20, 100, 44));
         },
         "overlap: "},
        {"a caption wholly on its button",
         [this] {
             button(CGRectMake(10, 10, 200, 44));
             // The label spans 60 to 160 by 18 to 46, inside the button's 10 to 210 by 10 to 54.
             // Its white text is readable against the button's blue, not against the window.
             label(CGRectMake(60, 18, 100, 28), UIColor::whiteColor());
         },
         nullptr},
        {"light grey on white",
         [this] {
             label(CGRectMake(10, 10, 100, 30), std::make_shared<UIColor>(0.9, 0.9, 0.9, 1));
         },
         "contrast: "},
        {"mid grey on white, under 4.5:1",
         [this] {
             // By the WCAG formula this grey has a luminance of about 0.26, a contrast of 1.05 /
             // 0.31, or roughly 3.4:1.
             label(CGRectMake(10, 10, 100, 30), std::make_shared<UIColor>(0.55, 0.55, 0.55, 1));
         },
         "contrast: "},
        {"a one-line text wider than its label",
         [this] { label(CGRectMake(10, 10, 60, 30), UIColor::blackColor(), "题目：10/16"); },
         "cut: "},
        {"the same text shrunk to fit",
         [this] {
             label(CGRectMake(10, 10, 60, 30), UIColor::blackColor(), "题目：10/16")
                 ->setAdjustsFontSizeToFitWidth(true);
         },
         nullptr},
        {"more lines than the label's height holds",
         [this] {
             label(CGRectMake(10, 10, 60, 30), UIColor::blackColor(),
                   "春风又绿江南岸明月何时照我还")
                 ->setNumberOfLines(0);
         },
         "cut: "},
        {"a text cut on purpose in a table cell",
         [this] {
             // The same text and label size as in the case before, yet inside a cell no problem is
             // expected.
             auto cell = std::make_shared<UITableViewCell>();
             cell->setFrame(CGRectMake(0, 0, 320, 44));
             window->addSubview(cell);
             auto text = std::make_shared<UILabel>(CGRectMake(10, 7, 60, 30));
             text->setText("春风又绿江南岸明月何时照我还");
             cell->addSubview(text);
         },
         nullptr},
        {"a small tap target", [this] { button(CGRectMake(10, 10, 100, 28)); }, "small target: "},
        {"a disabled button, dimmed",
         [this] { button(CGRectMake(10, 10, 100, 44))->setEnabled(false); }, nullptr},
        {"a disabled button drawn as enabled",
         [this] {
             auto shown = button(CGRectMake(10, 10, 100, 44));
             // Gives the disabled state the same white title as the normal one, so nothing tells
             // the two apart.
             shown->setTitleColor(UIColor::whiteColor(), UIControlState::Disabled);
             shown->setEnabled(false);
         },
         "disabled looks enabled: "},
    };
    for (const auto& c : cases) {
        freshWindow();
        c.build();
        auto problems = LayoutCheck::of(*window).problems();
        if (!c.found) {
            EXPECT_TRUE(problems.empty()) << c.what << "\n" << LayoutCheck::describe(problems);
            continue;
        }
        // An exact count shows that the fault is found and that it sets off no second finding. It
        // also guards the access to problems[0].
        ASSERT_EQ(problems.size(), 1u) << c.what << "\n" << LayoutCheck::describe(problems);
        // A search from the back limited to position 0 can match just at the start, so this tests
        // a prefix.
        EXPECT_EQ(problems[0].rfind(c.found, 0), 0u) << c.what << ": " << problems[0];
    }
}

TEST_F(LayoutCheckTest, AProblemTheScreenKnowsOfIsLetThroughAndNoOther) {
    button(CGRectMake(10, 10, 100, 28))->setTitle("上一页", UIControlState::Normal);
    button(CGRectMake(150, 10, 100, 28))->setTitle("下一页", UIControlState::Normal);
    // Counted before anything is allowed, so the single problem left below is known to come from
    // allow().
    EXPECT_EQ(LayoutCheck::of(*window).problems().size(), 2u);
    // The check is run anew on the window; the allowance belongs to this one checker and changes
    // nothing in the views.
    auto left = LayoutCheck::of(*window)
                    .allow("small target: UIButton \"上一页\"", "fixed on another branch")
                    .problems();
    ASSERT_EQ(left.size(), 1u) << LayoutCheck::describe(left);
    EXPECT_EQ(left[0].rfind("small target: UIButton \"下一页\"", 0), 0u) << left[0];
}

TEST_F(LayoutCheckTest, AViewMeantToCoverIsNoOverlap) {
    label(CGRectMake(10, 10, 100, 30), UIColor::blackColor());
    auto cover = button(CGRectMake(60, 20, 100, 44));
    // Shows that the overlap is reported by default; the same window with the cover excepted then
    // has none.
    EXPECT_EQ(LayoutCheck::of(*window).problems().size(), 1u);
    auto left = LayoutCheck::of(*window).except(cover).problems();
    EXPECT_TRUE(left.empty()) << LayoutCheck::describe(left);
}

}  // namespace
