#include <gtest/gtest.h>

#include "challenge/ZXFKViewController.h"
#include "platform/kit/UsageStatistics.h"
#include "platform/uikit/InterfaceOwners.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextView.h"
#include "standin/Fault.h"
#include "standin/StandinState.h"
#include "tests/challenge/SectionScreenFixture.h"

namespace {

// The form pushed over a screen, as the home screen's side menu opens it.
class FeedbackFormTest : public SectionScreenFixture {
  protected:
    std::shared_ptr<ZXFKViewController> openForm() {
        navigation()->pushViewController(std::make_shared<UIViewController>(), false);
        settle();
        auto form = std::dynamic_pointer_cast<ZXFKViewController>(
            InterfaceOwners::make("ZXFKViewController"));
        EXPECT_TRUE(form);
        if (!form) return nullptr;
        navigation()->pushViewController(form, true);
        settle();
        return form;
    }
    // Replaces the text as a person would: clears it, then types.
    void write(const std::shared_ptr<ZXFKViewController>& form, const std::string& text) {
        form->mytextview->setText("");
        if (!text.empty()) {
            ASSERT_TRUE(harness.type(form->mytextview, text));
        }
        // The buttons lie under the keyboard: a tap on the title puts it away, as a pupil does.
        ASSERT_TRUE(harness.tapOutlet("TopView"));
    }
    std::vector<std::string> feedbackTexts() {
        harness.runUntilIdle();
        std::vector<std::string> texts;
        for (const auto& [user, text] : standin.state().pupils().feedback()) {
            EXPECT_EQ(user, kUserId);
            texts.push_back(text);
        }
        return texts;
    }
};

TEST_F(FeedbackFormTest, PanelsAreFramedAndThePlaceholderSitsInTheTextArea) {
    auto form = openForm();
    ASSERT_TRUE(form);
    // The casts give the braced list one element type; buttons and plain views mixed would not
    // compile.
    for (UIView* view : {(UIView*)form->cancelbutton.get(), (UIView*)form->sendbutton.get(),
                         form->TopView.get(), form->MiddleView.get(), form->BottomView.get()}) {
        ASSERT_TRUE(view);
        EXPECT_TRUE(view->clipsToBounds());
        EXPECT_EQ(view->layer().cornerRadius, 5);
        EXPECT_EQ(view->layer().borderWidth, 1);
        ASSERT_TRUE(view->layer().borderColor);
        // Colours are held by pointer, so they are dereferenced to compare the values and not the
        // addresses.
        EXPECT_EQ(*view->layer().borderColor, *UIColor::whiteColor());
    }
    EXPECT_EQ(form->mytextview->layer().cornerRadius, 5);
    EXPECT_EQ(form->mytextview->layer().borderColor, nullptr);
    auto placeholder = form->tintLabel;
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->superview(), form->mytextview.get());
    // The frame is in the text area's coordinates, 10 points in from its top left corner.
    EXPECT_EQ(placeholder->frame(), CGRectMake(10, 10, 120, 20));
    EXPECT_EQ(placeholder->text(), "请输入内容");
    EXPECT_EQ(placeholder->font()->pointSize(), 15);
    // The divisor is 255.0 because 226 / 255 in whole numbers would be 0, which is black.
    EXPECT_EQ(*placeholder->textColor(),
              *UIColor::colorWithRed(226 / 255.0, 226 / 255.0, 226 / 255.0, 1));
    EXPECT_FALSE(placeholder->isHidden());
}

TEST_F(FeedbackFormTest, ThePlaceholderShowsExactlyWhileTheTextIsEmpty) {
    auto form = openForm();
    ASSERT_TRUE(harness.type(form->mytextview, "好"));
    EXPECT_TRUE(form->tintLabel->isHidden());
    ASSERT_TRUE(harness.type(form->mytextview, "的"));
    // The harness takes "\b" as a deletion. One of two characters goes, so the text is not empty
    // and the placeholder must stay hidden; the second deletion brings it back.
    ASSERT_TRUE(harness.type(form->mytextview, "\b"));
    EXPECT_TRUE(form->tintLabel->isHidden());
    ASSERT_TRUE(harness.type(form->mytextview, "\b"));
    EXPECT_FALSE(form->tintLabel->isHidden());
}

// Blanks are dropped before the check; any other white space is kept and sent.
TEST_F(FeedbackFormTest, TheTextIsCheckedThenSentWithoutItsBlanks) {
    struct Case {
        std::string typed;
        std::string message;
        std::vector<std::string> sent;
    };
    // Five blanks shrink to nothing and are refused as empty, while two newlines survive the
    // stripping and are sent. In " a\tb " the outer blanks go and the tab stays.
    const std::vector<Case> cases = {
        {"", "发送内容为空", {}},
        {"     ", "发送内容为空", {}},
        {"老师 你好 ，题目 有错", "信息发送成功", {"老师你好，题目有错"}},
        {"\n\n", "信息发送成功", {"\n\n"}},
        {" a\tb ", "信息发送成功", {"a\tb"}},
    };
    auto form = openForm();
    size_t before = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.typed));
        write(form, c.typed);
        ASSERT_TRUE(harness.tapOutlet("sendbutton"));
        harness.runUntilIdle();
        EXPECT_EQ(harness.messages(), std::vector<std::string>{c.message});
        EXPECT_TRUE(harness.waitingIndicators().empty());
        auto texts = feedbackTexts();
        ASSERT_EQ(texts.size(), before + c.sent.size());
        if (!c.sent.empty()) {
            EXPECT_EQ(texts.back(), c.sent[0]);
        }
        before = texts.size();
        // Stripping works on the sent copy; the text area keeps what was typed, blanks included.
        EXPECT_EQ(form->mytextview->text(), c.typed);
        EXPECT_FALSE(form->mytextview->isFirstResponder());
        // Lets the message run out, so that the next case can reach the button and finds just its
        // own message.
        harness.advance(3);
    }
    EXPECT_EQ(harness.topScreen(), form);
}

TEST_F(FeedbackFormTest, ASecondTapSendsTheKeptTextAgain) {
    auto form = openForm();
    write(form, "希望增加更多题目");
    ASSERT_TRUE(harness.tapOutlet("sendbutton"));
    harness.runUntilIdle();
    EXPECT_EQ(harness.messages(), std::vector<std::string>{"信息发送成功"});
    harness.advance(3);  // the message covers the form while it stands
    ASSERT_TRUE(harness.tapOutlet("sendbutton"));
    harness.runUntilIdle();
    // Equal texts are stored twice; nothing on the way drops the repeat.
    EXPECT_EQ(feedbackTexts(), (std::vector<std::string>{"希望增加更多题目", "希望增加更多题目"}));
    auto asked = sent("set.user.questions");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0]["c"], "希望增加更多题目");
    EXPECT_EQ(asked[0]["token"], kUserId);
    EXPECT_EQ(harness.messages(), std::vector<std::string>{"信息发送成功"});
}

TEST_F(FeedbackFormTest, FailuresShowTheirTextAndOtherAnswersNothing) {
    auto form = openForm();
    write(form, "问题");
    // This fault stays in force for the method until it is replaced further down.
    standin.setFault("set.user.questions", Fault{.answer = Fault::Answer::NonJson});
    ASSERT_TRUE(harness.tapOutlet("sendbutton"));
    harness.runUntilIdle();
    EXPECT_EQ(harness.messages(), std::vector<std::string>{"返回格式有误"});
    harness.advance(3);

    // Three answers are handed straight to the callback, without a request: a result other than
    // "ok", an "ok" under a foreign tag, and an array in place of an object. None may raise a
    // message.
    form->loaded({{"result", "内容为空"}}, ZXFKViewController::kSendTag);
    form->loaded({{"result", "ok"}}, "other");
    form->loaded(json::array(), ZXFKViewController::kSendTag);
    EXPECT_TRUE(harness.messages().empty());

    // An empty Fault takes the place of the earlier one, so the sign-in message that follows can't
    // come from a bad answer. The log is cleared because the first tap has already left an entry
    // in it.
    standin.setFault("set.user.questions", Fault{});
    UserDefaults::standard().remove("studeid");
    standin.log().clear();
    ASSERT_TRUE(harness.tapOutlet("sendbutton"));
    harness.runUntilIdle();
    EXPECT_EQ(harness.messages(), std::vector<std::string>{"请先登录"});
    EXPECT_TRUE(sent("set.user.questions").empty());
}

TEST_F(FeedbackFormTest, CancelGoesBackAndABackgroundTouchPutsTheKeyboardAway) {
    auto form = openForm();
    ASSERT_TRUE(harness.type(form->mytextview, "想问"));
    // Confirms that typing gave the text area the focus; without that, the check after the touch
    // would prove nothing.
    EXPECT_TRUE(form->mytextview->isFirstResponder());
    form->touchesBegan({}, nullptr);
    EXPECT_FALSE(form->mytextview->isFirstResponder());

    // Opening the form may have logged events already, so the loop below looks just at those added
    // by leaving it.
    const size_t earlier = UsageStatistics::shared().events().size();
    ASSERT_TRUE(harness.tapOutlet("cancelbutton"));
    settle();
    EXPECT_NE(harness.topScreen(), form);
    EXPECT_EQ(navigation()->viewControllers().size(), 2u);
    EXPECT_TRUE(sent("set.user.questions").empty());
    // The form reports no page name of its own.
    for (size_t i = earlier; i < UsageStatistics::shared().events().size(); ++i)
        EXPECT_TRUE(UsageStatistics::shared().events()[i].page.empty());
}

}  // namespace
