/*
 * Checks text input below the level of keys: ranges passed to delegates, the order of editing
 * callbacks, and the notifications the keyboard posts. Most tests call the fields and views
 * directly; a few tap the window to start editing. Delegate calls and notification names are
 * collected in separate lists and compared as whole sequences. The keyboard's "did" notifications
 * come only as virtual time advances, so a test has to call advance before it expects them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Keyboard.h"
#include "platform/uikit/TextUnits.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/VirtualTime.h"

namespace {

// Records every check and event; refuses changes that would make the text longer than limit
// UTF-16 units, as the screens' length checks do.
class FieldWatcher : public NSObject,
                     public UITextFieldDelegate::ShouldChangeCharacters,
                     public UITextFieldDelegate::DidBeginEditing,
                     public UITextFieldDelegate::DidEndEditing {
  public:
    std::size_t limit = 100;
    std::vector<std::string> calls;
    bool shouldChangeCharactersInRange(const std::shared_ptr<UITextField>& field, NSRange range,
                                       const std::string& replacement) override {
        // Written down before the decision, so refused changes are listed as well.
        calls.push_back("check " + std::to_string(range.location) + "," +
                        std::to_string(range.length) + " " + replacement);
        return TextUnits::utf16Length(field->text()) - range.length +
                   TextUnits::utf16Length(replacement) <=
               limit;
    }
    void textFieldDidBeginEditing(const std::shared_ptr<UITextField>& field) override {
        // Both fields share this watcher, so the outlet name is what tells their entries apart.
        calls.push_back("begin " + field->outletName());
    }
    void textFieldDidEndEditing(const std::shared_ptr<UITextField>& field) override {
        calls.push_back("end " + field->outletName());
    }
};

// Refuses a lone line feed and accepts all other text. It notes the text after each change, which
// lets a test see that the check came first and that a refused change reports nothing.
class ViewWatcher : public NSObject,
                    public UITextViewDelegate::ShouldChangeText,
                    public UITextViewDelegate::DidChange {
  public:
    std::vector<std::string> calls;
    bool shouldChangeTextInRange(const std::shared_ptr<UITextView>&, NSRange range,
                                 const std::string& text) override {
        calls.push_back("check " + std::to_string(range.location) + " " + text);
        return text != "\n";
    }
    void textViewDidChange(const std::shared_ptr<UITextView>& view) override {
        calls.push_back("changed " + view->text());
    }
};

class TextInputTest : public VirtualTime {
  protected:
    void SetUp() override {
        VirtualTime::SetUp();
        UIResponder::clearFirstResponder();
        Keyboard::reset();
        // Drops observers left from elsewhere, so that notes holds just what this fixture's own
        // observers receive.
        NotificationCenter::defaultCenter().removeAll();
        for (const char* name :
             {Keyboard::kWillShow, Keyboard::kWillHide, Keyboard::kDidShow, Keyboard::kDidHide}) {
            NotificationCenter::defaultCenter().addObserver(this, name, nullptr,
                                                            [this](const Notification& n) {
                                                                notes.push_back(n.name);
                                                                // Only the will-show details are kept, so a later
                                                                // hide cannot overwrite the frames a test is about
                                                                // to read.
                                                                if (n.name == Keyboard::kWillShow)
                                                                    lastInfo = n.userInfo;
                                                            });
        }
        window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
        for (const char* name : {"first", "second"}) {
            // The vector grows with each pass, which puts the first field at y 0 and the second at
            // y 50.
            auto field =
                std::make_shared<UITextField>(CGRectMake(10, fields.size() * 50.0, 300, 30));
            field->setOutletName(name);
            field->setDelegate(watcher);
            window->addSubview(field);
            fields.push_back(field);
        }
    }
    void TearDown() override {
        // Comes first because the observers capture this fixture. Clearing the responder may still
        // make the keyboard post, and an observer left behind would outlive the object it points
        // to.
        NotificationCenter::defaultCenter().removeAll();
        UIResponder::clearFirstResponder();
        Keyboard::reset();
        VirtualTime::TearDown();
    }

    std::shared_ptr<FieldWatcher> watcher = std::make_shared<FieldWatcher>();
    std::shared_ptr<UIWindow> window;
    std::vector<std::shared_ptr<UITextField>> fields;
    std::vector<std::string> notes;
    json lastInfo;
};

TEST_F(TextInputTest, ChecksSeeUtf16RangesOfChineseText) {
    auto field = fields[0];
    field->setText("𠀀语");  // a character outside the basic plane takes two units
    // The text starts at 3 units, so "文" makes 4, "a" makes 5, and "b" is the first to go over.
    watcher->limit = 5;
    EXPECT_TRUE(field->insertText("文"));
    EXPECT_TRUE(field->insertText("a"));
    EXPECT_FALSE(field->insertText("b"));  // would make 6 units
    EXPECT_EQ(field->text(), "𠀀语文a");
    // Removes the "a", the unit at 4, leaving "𠀀语文".
    EXPECT_TRUE(field->deleteBackward());
    // Replaces both units of the first character by one, so "语" moves from unit 2 to unit 1, where
    // the next call replaces it.
    EXPECT_TRUE(field->replaceCharactersInRange({0, 2}, "第"));
    EXPECT_TRUE(field->replaceCharactersInRange({1, 1}, "x"));
    EXPECT_FALSE(field->replaceCharactersInRange({9, 0}, "x"));  // outside the text: no check
    EXPECT_EQ(watcher->calls,
              (std::vector<std::string>{"check 3,0 文", "check 4,0 a", "check 5,0 b", "check 4,1 ",
                                        "check 0,2 第", "check 1,1 x"}));
    EXPECT_EQ(field->text(), "第x文");
}

TEST_F(TextInputTest, FirstResponderMovesWithEditingCallsAndTheKeyboardAnnouncedForEachField) {
    // Inside the first field, which covers x 10-310 and y 0-30.
    window->sendTap({20, 10});
    EXPECT_TRUE(fields[0]->isFirstResponder());
    EXPECT_EQ(notes, (std::vector<std::string>{Keyboard::kWillShow}));
    EXPECT_EQ(lastInfo[Keyboard::kFrameEnd], json::array({0, 264, 320, 216}));
    EXPECT_DOUBLE_EQ(lastInfo[Keyboard::kDuration].get<double>(), 0.25);
    // Exactly the announced duration: the did-show must be there at its end, not later.
    advance(0.25);
    EXPECT_EQ(notes.back(), Keyboard::kDidShow);

    // To the second field: end and begin at once; the keyboard stays and is announced again
    // for the new field, once however often it is asked.
    notes.clear();
    EXPECT_TRUE(fields[1]->becomeFirstResponder());
    // Asking the field that is already first succeeds, but must add neither a callback nor a
    // notification.
    EXPECT_TRUE(fields[1]->becomeFirstResponder());
    advance(1);
    EXPECT_EQ(notes, (std::vector<std::string>{Keyboard::kWillShow, Keyboard::kDidShow}));
    // The keyboard was already up, so it starts from where it ends instead of from below the
    // screen.
    EXPECT_EQ(lastInfo[Keyboard::kFrameBegin], json::array({0, 264, 320, 216}));
    EXPECT_EQ(lastInfo[Keyboard::kFrameEnd], json::array({0, 264, 320, 216}));
    EXPECT_TRUE(Keyboard::isShown());
    // A second move before the first announcement's end: its did-show gives way.
    notes.clear();
    fields[0]->becomeFirstResponder();
    // No time passes between the two moves, so the first did-show is still pending when the second
    // will-show is posted. Only the last one arrives.
    fields[1]->becomeFirstResponder();
    advance(1);
    EXPECT_EQ(notes, (std::vector<std::string>{Keyboard::kWillShow, Keyboard::kWillShow,
                                               Keyboard::kDidShow}));
    notes.clear();

    EXPECT_TRUE(fields[1]->resignFirstResponder());
    // Resigning when not first responder also returns true, and leaves no second "end" or
    // will-hide behind.
    EXPECT_TRUE(fields[1]->resignFirstResponder());
    // Covers everything since the first tap, as this list is not cleared along with notes. At each
    // move the old field's "end" precedes the new field's "begin".
    EXPECT_EQ(watcher->calls,
              (std::vector<std::string>{"begin first", "end first", "begin second", "end second",
                                        "begin first", "end first", "begin second", "end second"}));
    EXPECT_EQ(notes, (std::vector<std::string>{Keyboard::kWillHide}));
    advance(0.25);
    EXPECT_EQ(notes, (std::vector<std::string>{Keyboard::kWillHide, Keyboard::kDidHide}));
    EXPECT_EQ(UIResponder::currentFirstResponder(), nullptr);

    // Ending editing for the window resigns whatever is first.
    fields[0]->becomeFirstResponder();
    EXPECT_TRUE(window->endEditing(true));
    EXPECT_FALSE(fields[0]->isFirstResponder());
    EXPECT_EQ(watcher->calls.back(), "end first");
}

TEST_F(TextInputTest, KeyboardFramesFollowTheStatusBarOrientation) {
    struct Case {
        UIInterfaceOrientation orientation;
        json end;
    };
    // Both landscape turns expect the same frame, since it is given in the turned interface, 480
    // wide and 320 high, and not in window points.
    const Case cases[] = {
        {UIInterfaceOrientation::Portrait, json::array({0, 264, 320, 216})},
        {UIInterfaceOrientation::LandscapeRight, json::array({0, 158, 480, 162})},
        {UIInterfaceOrientation::LandscapeLeft, json::array({0, 158, 480, 162})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.orientation));
        // Set while no field is editing, so the keyboard comes up anew in this orientation.
        UIApplication::sharedApplication()->setStatusBarOrientation(c.orientation);
        fields[0]->becomeFirstResponder();
        EXPECT_EQ(lastInfo[Keyboard::kFrameEnd], c.end);
        fields[0]->resignFirstResponder();
    }
    // This fixture's TearDown does not reset the application, so the orientation has to be put
    // back here.
    UIApplication::reset();
}

TEST_F(TextInputTest, TextViewsReportChangesAfterTheirChecks) {
    // Lies below the second field, which ends at y 80, so the later tap at (10, 110) reaches the
    // view itself.
    auto view = std::make_shared<UITextView>(CGRectMake(0, 100, 300, 100));
    auto viewWatcher = std::make_shared<ViewWatcher>();
    view->setDelegate(viewWatcher);
    window->addSubview(view);
    EXPECT_TRUE(view->insertText("好"));
    EXPECT_FALSE(view->insertText("\n"));
    EXPECT_TRUE(view->insertText("的"));
    // Both later checks are at location 1, because the refused line feed left the text one unit
    // long.
    EXPECT_EQ(viewWatcher->calls,
              (std::vector<std::string>{"check 0 好", "changed 好", "check 1 \n", "check 1 的",
                                        "changed 好的"}));
    window->sendTap({10, 110});
    EXPECT_TRUE(view->isFirstResponder());
    EXPECT_TRUE(Keyboard::isShown());
}

}  // namespace
