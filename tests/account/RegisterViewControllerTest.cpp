/*
 * Checks the form that creates an account: the password rule on its own, then the name, password
 * and grade fields, and finally the request and the sign-in with the new account. The fixture sets
 * the mobile number, pushes the form and empties the request log before each test. Fields can be
 * filled in two ways: enter() types and leaves the field, which runs the checks at the end of
 * editing, while setText() skips them and leaves only the checks at submit.
 */
#include "account/RegisterViewController.h"

#include <gtest/gtest.h>

#include "account/QWJDS_Login_ViewController.h"
#include "platform/kit/PopoverController.h"
#include "platform/uikit/InterfaceOwners.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"
#include "standin/Fault.h"
#include "tests/support/ClientFixture.h"
#include "ui/Menu.h"

namespace {

TEST(PasswordRuleTest, LettersAndDigitsWithoutEqualNeighbours) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The accepted length runs from 6 to 16: "ab12c" has 5 characters and the refused long one 17.
    // Letters and digits must both occur, and nothing else may. Upper and lower case count as
    // different, so "aA1bB2" has no equal neighbours, while "ab112c" and "aab12c" each have a
    // pair.
    const Case cases[] = {
        {"ab12cd", true},
        {"a1b2c3d4e5f6g7h8", true},
        {"aA1bB2", true},
        {"123456", false},
        {"abcdef", false},
        {"ab12c", false},
        {"a1b2c3d4e5f6g7h8i", false},
        {"ab 12cd", false},
        {"ab-12cd", false},
        {"ab112c", false},
        {"aab12c", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RegisterViewController::isCorrectPassword(c.text), c.valid) << c.text;
}

// The form opened for a number without accounts, as the lookup opens it.
class NewAccountTest : public ClientFixture {
  protected:
    // The number is set before the form is made, since the form sends it with the request. A
    // failed ASSERT in here makes GoogleTest skip the test body, so the tests can use form without
    // a null check.
    void SetUp() override {
        ClientFixture::SetUp();
        launch();
        app()->setMobile("13900001111");
        form = std::dynamic_pointer_cast<RegisterViewController>(
            InterfaceOwners::make("RegisterViewController"));
        ASSERT_TRUE(form);
        form->initWithNibName("RegisterViewController");
        navigation()->pushViewController(form, false);
        harness.runUntilIdle();
        standin.log().clear();
    }
    // Types into the field and leaves it, as a person does.
    void enter(const std::shared_ptr<UITextField>& field, const std::string& text) {
        // Emptied first, because typing adds to the text already in the field.
        field->setText("");
        ASSERT_TRUE(harness.type(field, text));
        form->touchesBegan({}, nullptr);
        harness.runUntilIdle();
    }
    // Returns the messages now showing and then lets them run out, so that the next call reports
    // only new ones.
    std::vector<std::string> messagesThen() {
        auto shown = harness.messages();
        harness.advance(3);
        return shown;
    }
    std::shared_ptr<RegisterViewController> form;
};

TEST_F(NewAccountTest, TheNameTakesTenCharactersAtMost) {
    // Ten characters take 30 bytes in UTF-8, so the limit has to count characters. The eleventh is
    // refused and the text stays as it was.
    ASSERT_TRUE(harness.type(form->nameTextField, "王小明王小明王小明王"));
    EXPECT_TRUE(harness.messages().empty());
    harness.type(form->nameTextField, "明");
    EXPECT_EQ(form->nameTextField->text(), "王小明王小明王小明王");
    EXPECT_EQ(harness.messages(), std::vector<std::string>{"输入的名字长度不超过10个"});
}

TEST_F(NewAccountTest, PasswordChecksAtTheEndOfEditingAndAtSubmit) {
    enter(form->loginPassword, "123456");
    EXPECT_EQ(messagesThen(), std::vector<std::string>{"输入的密码不符合规则"});
    enter(form->nameTextField, "王小明");
    ASSERT_TRUE(harness.tapText("注册"));
    EXPECT_EQ(messagesThen(), std::vector<std::string>{"登录密码不符合规则，请先修改"});

    // Clearing it keeps the flag.
    form->loginPassword->setText("");
    ASSERT_TRUE(harness.tapText("注册"));
    EXPECT_EQ(messagesThen(), std::vector<std::string>{"登录密码不符合规则，请先修改"});

    // Typing a valid password and leaving the field runs the check again, and this is what lowers
    // the flag.
    enter(form->loginPassword, "ab12cd");
    EXPECT_TRUE(messagesThen().empty());
    // The same mismatch has two wordings, one on leaving the field and one at submit.
    enter(form->ensurePassword, "ab12ce");
    EXPECT_EQ(messagesThen(), std::vector<std::string>{"登录密码与确认密码不一致"});
    ASSERT_TRUE(harness.tapText("注册"));
    EXPECT_EQ(messagesThen(), std::vector<std::string>{"确认密码与登录密码不一致"});
    EXPECT_TRUE(standin.log().entries().empty());
}

TEST_F(NewAccountTest, EmptyFieldsInTheirOrder) {
    struct Case {
        const char* name;
        const char* login;
        const char* ensure;
        const char* message;
    };
    for (const Case& c :
         {Case{"", "ab12cd", "ab12cd", "请输入用户名"}, Case{"王", "", "ab12cd", "请输入登录密码"},
          Case{"王", "ab12cd", "", "请输入确认密码"}}) {
        // Set directly, so no check at the end of editing adds a message of its own. Each row
        // leaves exactly one field empty.
        form->nameTextField->setText(c.name);
        form->loginPassword->setText(c.login);
        form->ensurePassword->setText(c.ensure);
        ASSERT_TRUE(harness.tapText("注册"));
        EXPECT_EQ(messagesThen(), std::vector<std::string>{c.message});
    }
}

TEST_F(NewAccountTest, AGradeIsPickedAndTheAccountCreatedAndSignedIn) {
    ASSERT_TRUE(harness.tap(form->gradebutton));
    ASSERT_TRUE(form->myPopover() && form->myPopover()->isPopoverVisible());
    // Picks the grade as the popover would. The index counts from zero, so 2 gives grade "3".
    form->ClickFunctionModule(2, 0);
    harness.runUntilIdle();
    EXPECT_EQ(form->gradeStr(), "3");
    EXPECT_EQ(form->gradebutton->currentTitle(), "三年级");

    form->nameTextField->setText("王小新");
    form->loginPassword->setText("qw12er34");
    form->ensurePassword->setText("qw12er34");
    ASSERT_TRUE(harness.tapText("注册"));
    auto created = sent("user.app.userreg");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0]["mobile"], "13900001111");
    EXPECT_EQ(created[0]["gradecode"], "3");
    EXPECT_EQ(created[0]["truename"], "王小新");
    EXPECT_EQ(created[0]["usertype"], "2");
    EXPECT_EQ(created[0]["loginpwd"], "***") << "the log keeps no password";

    auto alerts = harness.alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "注册成功");
    EXPECT_EQ(alerts[0].message,
              "您注册获取的账号为:" + form->newAccount() + "，快用该账号去登录吧。");
    // The comparison above would also hold with an empty account on both sides, so the account is
    // checked separately.
    ASSERT_FALSE(form->newAccount().empty());
    ASSERT_TRUE(harness.tapAlertButton(0));
    settle();
    auto signIn = std::dynamic_pointer_cast<QWJDS_Login_ViewController>(harness.topScreen());
    ASSERT_TRUE(signIn);
    // The sign-in screen receives the new account but not the password, which has to be typed
    // again.
    EXPECT_EQ(signIn->userName->text(), form->newAccount());
    EXPECT_EQ(signIn->userPwd->text(), "");
    signIn->userPwd->setText("qw12er34");
    ASSERT_TRUE(harness.tapText("登录"));
    settle();
    EXPECT_FALSE(app()->qw_userid().empty()) << "the new account signs in";
}

TEST_F(NewAccountTest, WithoutAGradeTheFirstIsSentAndAFailureIsReported) {
    standin.setFault("user.app.userreg", *Fault::parse("http500"));
    form->nameTextField->setText("  ");  // blanks pass the name check
    form->loginPassword->setText("ab12cd");
    form->ensurePassword->setText("ab12cd");
    ASSERT_TRUE(harness.tapText("注册"));
    harness.runUntilIdle();
    EXPECT_EQ(harness.messages(), std::vector<std::string>{"网络连接有误，请稍后重试！"});
    // Stops the test unless exactly one request was logged, because the next line reads the first
    // entry.
    ASSERT_EQ(standin.log().entries().size(), 1u);
    EXPECT_EQ(standin.log().entries()[0]["fields"]["gradecode"], "1");
    EXPECT_TRUE(harness.alerts().empty());
}

}  // namespace
