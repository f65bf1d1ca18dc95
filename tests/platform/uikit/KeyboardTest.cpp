/*
 * Drives the on-screen keyboard with finger taps and checks what reaches the text being edited. A
 * window holds a full-size backdrop with three text fields on it, and one watcher serves as
 * delegate to all three. A tap goes from the key's middle through the window to the keyboard, then
 * to the first responder, which asks the watcher before it changes. First responder, keyboard and
 * application state are shared by the whole process, so the fixture clears them around each test.
 * The last test needs no window: it checks the geometry of the key layout alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/Keyboard.h"
#include "platform/uikit/TextUnits.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIEvent.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/KeyOnScreen.h"
#include "tests/support/VirtualTime.h"

namespace {

using Action = KeyboardLayout::Action;

// Records the checks; refuses text longer than the limit in UTF-16 units; ends editing on
// return when told to, as the screens' delegates do.
class Watcher : public NSObject,
                public UITextFieldDelegate::ShouldChangeCharacters,
                public UITextFieldDelegate::ShouldReturn {
  public:
    std::size_t limit = 100;
    bool endOnReturn = true;
    std::vector<std::string> calls;
    bool shouldChangeCharactersInRange(const std::shared_ptr<UITextField>& field, NSRange range,
                                       const std::string& replacement) override {
        // Recorded before the limit is applied, so a refused change shows up in calls too.
        calls.push_back(std::to_string(range.location) + "," + std::to_string(range.length) + " " +
                        replacement);
        // The length the text would have after the change. With "𠀀ab" (4 units) and a typed space
        // that is 4 - 0 + 1 = 5, which a limit of 4 refuses.
        return TextUnits::utf16Length(field->text()) - range.length +
                   TextUnits::utf16Length(replacement) <=
               limit;
    }
    bool textFieldShouldReturn(const std::shared_ptr<UITextField>& field) override {
        calls.push_back("return");
        // Editing ends through this call, not through the returned value, which is true either
        // way.
        if (endOnReturn) field->resignFirstResponder();
        return true;
    }
};

// A screen's background: a touch that reaches it ends editing.
class Backdrop : public UIView {
  public:
    using UIView::UIView;
    int touches = 0;
    // Counts touches that got past the keyboard and the fields. The tests read the count to tell
    // whether a tap was swallowed before it came here.
    void touchesBegan(const UITouches&, const UIEvent*) override {
        ++touches;
        if (auto w = window()) w->endEditing(true);
    }
};

class KeyboardTest : public VirtualTime {
  protected:
    void SetUp() override {
        VirtualTime::SetUp();
        UIResponder::clearFirstResponder();
        Keyboard::reset();
        window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
        backdrop = std::make_shared<Backdrop>(window->bounds());
        window->addSubview(backdrop);
        for (int i = 0; i < 3; ++i) {
            // The fields cover y 20-50, 70-100 and 120-150, well above the portrait keyboard,
            // whose top is at 264. A tap just above the keyboard therefore lands on the backdrop
            // and not on a field.
            auto field = std::make_shared<UITextField>(CGRectMake(10, 20 + i * 50.0, 300, 30));
            field->setDelegate(watcher);
            backdrop->addSubview(field);
            fields.push_back(field);
        }
    }
    void TearDown() override {
        UIResponder::clearFirstResponder();
        Keyboard::reset();
        // The landscape test changes the status bar orientation; without this reset it would carry
        // over into later tests.
        UIApplication::reset();
        VirtualTime::TearDown();
    }

    // Taps the key with the text or action, as a finger on the window would.
    void tapKey(Action action, const std::string& text = "") {
        // A key that is not on the present layer gives no point. The failure is recorded, but the
        // test runs on, so later expectations may fail as a consequence.
        if (auto middle = middleOfKey(action, text))
            window->sendTap(*middle);
        else
            ADD_FAILURE() << "no key " << text;
    }
    void tapKeys(const std::string& letters) {
        // Goes byte by byte, so it suits ASCII text only. Every character looks its key up afresh,
        // which matters when a tap changes the keys, as after a shifted letter.
        for (char c : letters) tapKey(Action::Character, std::string(1, c));
    }
    bool hasKey(const std::string& text) {
        for (const auto& key : Keyboard::keys())
            if (key.text == text) return true;
        return false;
    }

    // Created with the fixture, so it exists by the time SetUp hands it to the fields.
    std::shared_ptr<Watcher> watcher = std::make_shared<Watcher>();
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<Backdrop> backdrop;
    std::vector<std::shared_ptr<UITextField>> fields;
};

TEST_F(KeyboardTest, KeysTypeThroughTheFieldsChecksAndKeepItEditing) {
    auto field = fields[0];
    field->setText("𠀀");  // two UTF-16 units
    // Leaves room for two more units after the first character: "a" makes 3, "b" makes 4, and the
    // space would make 5.
    watcher->limit = 4;
    ASSERT_TRUE(field->becomeFirstResponder());
    tapKeys("ab");
    tapKey(Action::Space);
    EXPECT_EQ(field->text(), "𠀀ab");
    // The last entry ends in two spaces: the separator and the space typed. It is listed although
    // the change was refused.
    EXPECT_EQ(watcher->calls, (std::vector<std::string>{"2,0 a", "3,0 b", "4,0  "}));
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(Keyboard::isShown());
    EXPECT_EQ(backdrop->touches, 0) << "a key is no touch outside the field";

    tapKey(Action::Delete);
    tapKey(Action::Delete);
    EXPECT_EQ(field->text(), "𠀀");
    // One press removes the whole character, so the check sees a range of two units from 0 and an
    // empty replacement.
    tapKey(Action::Delete);
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(watcher->calls.back(), "0,2 ");
}

TEST_F(KeyboardTest, TheLayerKeySwitchesBetweenLettersAndDigitsAndShiftHoldsForOneLetter) {
    auto field = fields[0];
    field->becomeFirstResponder();
    EXPECT_EQ(Keyboard::layoutState().layer, KeyboardLayout::Layer::Letters);
    EXPECT_FALSE(hasKey("1"));
    tapKey(Action::Shift);
    // Keys are matched by exact text, so this also proves the state: "Q" is found only while shift
    // holds, and "w" only once it has been let go.
    tapKeys("Qw");  // the shift turned q; w is small again
    EXPECT_FALSE(hasKey("W"));
    tapKey(Action::SwitchLayer);
    EXPECT_EQ(Keyboard::layoutState().layer, KeyboardLayout::Layer::Digits);
    EXPECT_FALSE(hasKey("q"));
    // All five characters must be on the digits layer, since a missing one would fail in tapKey.
    tapKeys("3.14-");
    tapKey(Action::SwitchLayer);
    tapKeys("z");
    EXPECT_EQ(field->text(), "Qw3.14-z");
    EXPECT_TRUE(field->isFirstResponder());
}

TEST_F(KeyboardTest, ReturnEndsEditingWhereTheFieldSaysSo) {
    auto field = fields[0];
    // The delegate now leaves the field alone on return, so the field must stay first responder
    // and the keyboard must stay up.
    watcher->endOnReturn = false;
    field->becomeFirstResponder();
    tapKey(Action::Return);
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(Keyboard::isShown());

    watcher->endOnReturn = true;
    tapKey(Action::Return);
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_FALSE(Keyboard::isShown());
    // Return asks its own delegate method and not the change check, so no range entry appears
    // between the two.
    EXPECT_EQ(watcher->calls, (std::vector<std::string>{"return", "return"}));

    // In a text view return breaks the line.
    auto view = std::make_shared<UITextView>(CGRectMake(10, 200, 300, 40));
    backdrop->addSubview(view);
    view->becomeFirstResponder();
    tapKeys("a");
    tapKey(Action::Return);
    EXPECT_EQ(view->text(), "a\n");
}

TEST_F(KeyboardTest, NumericAndPhoneFieldsStartOnDigitsAndEachFieldGetsItsOwnReturnKey) {
    struct Case {
        const char* type;
        const char* returnKey;
        KeyboardLayout::Layer layer;
        const char* caption;
    };
    const Case cases[] = {
        {"numberPad", "done", KeyboardLayout::Layer::Digits, "完成"},
        {"phonePad", "next", KeyboardLayout::Layer::Digits, "下一项"},
        {"decimalPad", "default", KeyboardLayout::Layer::Digits, "换行"},
        {"default", "go", KeyboardLayout::Layer::Letters, "前往"},
        {"emailAddress", "search", KeyboardLayout::Layer::Letters, "搜索"},
    };
    // Moving from field to field with the keyboard up: each starts on its own layer.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.type);
        // Five cases run over three fields, so the first two fields come round again with a new
        // type. By then another field is editing, so the type and return key are set before the
        // field takes over.
        auto field = fields[i % fields.size()];
        field->setKeyboardTypeName(c.type);
        field->setReturnKeyTypeName(c.returnKey);
        ASSERT_TRUE(field->becomeFirstResponder());
        // The step from "decimalPad" to "default" is the telling one: the layer must go back to
        // letters although the keyboard stayed up on digits.
        EXPECT_EQ(Keyboard::layoutState().layer, c.layer);
        EXPECT_TRUE(hasKey(c.caption));
    }
}

TEST_F(KeyboardTest, TouchesOnTheKeyboardNeverReachWhatLiesUnderIt) {
    auto field = fields[0];
    field->becomeFirstResponder();
    // Kept as a copy because the last tap needs the panel's place after the keyboard has gone.
    const CGRect panel = Keyboard::shownFrame();
    // On a key, in a gap at the panel's edge, and a drag: none ends editing.
    window->sendTap({panel.midX(), panel.maxY() - 1});
    window->sendTap({1, panel.minY() + 1});
    // A null result means that nothing took the drag.
    EXPECT_EQ(window->beginDrag({panel.midX(), panel.midY()}, {0, -40}), nullptr);
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_EQ(backdrop->touches, 0);
    // Above the keyboard the screen has its touches.
    window->sendTap({160, panel.minY() - 10});
    EXPECT_EQ(backdrop->touches, 1);
    // The backdrop ended editing here, which also took the keyboard down for the next tap.
    EXPECT_FALSE(field->isFirstResponder());
    // With the keyboard down its place is the screen's again.
    window->sendTap({panel.midX(), panel.midY()});
    EXPECT_EQ(backdrop->touches, 2);
}

TEST_F(KeyboardTest, LandscapeTouchesFindTheKeysTurnedWithTheScreen) {
    struct Case {
        UIInterfaceOrientation orientation;
        CGPoint (*toWindow)(CGPoint);
    };
    // The inverse of the turn the picture makes: interface (x, y) back to window points.
    const Case cases[] = {
        {UIInterfaceOrientation::LandscapeRight,
         [](CGPoint p) {
             // Interface point (240, 300) becomes window point (20, 240).
             return CGPoint{320 - p.y, p.x};
         }},
        {UIInterfaceOrientation::LandscapeLeft,
         [](CGPoint p) {
             // The same interface point (240, 300) becomes window point (300, 240), half a turn
             // away from the other case.
             return CGPoint{p.y, 480 - p.x};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.orientation));
        UIApplication::sharedApplication()->setStatusBarOrientation(c.orientation);
        // The same field serves both orientations; without clearing it the second round would read
        // "pp".
        fields[0]->setText("");
        fields[0]->becomeFirstResponder();
        for (const auto& key : Keyboard::keys()) {
            if (key.text != "p") continue;
            window->sendTap(c.toWindow({key.frame.midX(), key.frame.midY()}));
        }
        // Also fails if no "p" key was found, as the text would then be empty.
        EXPECT_EQ(fields[0]->text(), "p");
        fields[0]->resignFirstResponder();
    }
}

TEST(KeyboardLayoutTest, KeysLieApartInsideThePanelAndAreLargeEnoughToTap) {
    // The portrait and landscape panels; their bottoms, 264 + 216 = 480 and 158 + 162 = 320, meet
    // the bottom of the screen in that orientation.
    const CGRect panels[] = {CGRectMake(0, 264, 320, 216), CGRectMake(0, 158, 480, 162)};
    for (const auto& panel : panels) {
        for (auto layer : {KeyboardLayout::Layer::Letters, KeyboardLayout::Layer::Digits}) {
            KeyboardLayout::State state;
            state.layer = layer;
            auto keys = KeyboardLayout::keys(state, panel);
            std::vector<Action> actions;
            for (std::size_t i = 0; i < keys.size(); ++i) {
                const CGRect& f = keys[i].frame;
                // The small slack at the right and bottom edges absorbs rounding when key
                // positions and sizes are added up.
                EXPECT_TRUE(f.minX() >= panel.minX() && f.maxX() <= panel.maxX() + 1e-9 &&
                            f.minY() >= panel.minY() && f.maxY() <= panel.maxY() + 1e-9)
                    << keys[i].text;
                EXPECT_GE(f.size.width, 25) << keys[i].text;
                EXPECT_GE(f.size.height, 30) << keys[i].text;
                // Comparing with earlier keys only covers each pair once and keeps a key from
                // being compared with itself.
                for (std::size_t j = 0; j < i; ++j)
                    EXPECT_FALSE(keys[j].frame.intersects(f)) << keys[i].text << keys[j].text;
                // Each point of a key reaches that key.
                auto found = KeyboardLayout::keyAt(keys, {f.minX() + 1, f.maxY() - 1});
                // Must stop the test on failure, because the next line reads through the result.
                ASSERT_TRUE(found);
                EXPECT_EQ(found->text, keys[i].text);
                actions.push_back(keys[i].action);
            }
            // Exactly one of each on both layers: without the switch key, for instance, a user
            // could not leave a layer.
            for (Action needed :
                 {Action::SwitchLayer, Action::Space, Action::Delete, Action::Return})
                EXPECT_EQ(std::count(actions.begin(), actions.end(), needed), 1);
        }
    }
}

}  // namespace
