#include <gtest/gtest.h>

#include "account/QWJ_Select_ViewController.h"
#include "account/QWJ_SingUp_ViewController.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/kit/PopoverController.h"
#include "platform/uikit/Keyboard.h"
#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"
#include "tests/support/ClientFixture.h"

namespace {

// The client against the stand-in with the sign-up form pushed on the stack, as no screen of
// the client does.
class SignUpFormTest : public ClientFixture {
  protected:
    // A fatal assertion in here keeps the test body from running, so the tests can use form
    // without checking it for null.
    void SetUp() override {
        ClientFixture::SetUp();
        launch();
        harness.runUntilIdle();
        ASSERT_TRUE(harness.push("QWJ_SingUp_ViewController"));
        form = std::dynamic_pointer_cast<QWJ_SingUp_ViewController>(harness.topScreen());
        ASSERT_NE(form, nullptr);
        // Cleared last, so that requests made while the client starts up do not enter the exact
        // request counts in the tests.
        standin.log().clear();
    }
    void TearDown() override {
        // Popovers are reached through static calls and not through the harness, so one left open
        // by a test could otherwise be found by chooser() in the next test.
        PopoverController::dismissAllSilently();
        ClientFixture::TearDown();
    }

    std::string title(const std::shared_ptr<UIButton>& button) {
        return button->titleForState(UIControlState::Normal);
    }
    // Gives null both when no popover is up and when the topmost one holds some other controller.
    std::shared_ptr<QWJ_Select_ViewController> chooser() {
        auto popovers = PopoverController::visiblePopovers();
        if (popovers.empty()) return nullptr;
        return std::dynamic_pointer_cast<QWJ_Select_ViewController>(
            popovers.back()->contentViewController());
    }
    // Returns -1 when no chooser is up, which keeps that case apart from a chooser with an empty
    // list, which gives 0.
    int rows() {
        auto shown = chooser();
        return shown ? shown->myTableView->numberOfRowsInSection(0) : -1;
    }
    // The assertion ends only this helper, not the calling test, so after a failed tap the test
    // goes on and may report further failures.
    void tap(const std::shared_ptr<UIView>& view) {
        auto tapped = harness.tap(view);
        ASSERT_TRUE(tapped) << tapped.message;
        harness.runUntilIdle();
        // The waiting indicator fades out.
        harness.advance(1);
    }
    // Rows count from 0, so pick(8) on the grade list takes the ninth grade. A chooser has to be
    // up already, which means a tap() on its button comes first.
    void pick(int row) {
        auto shown = chooser();
        ASSERT_NE(shown, nullptr);
        // As a finger would scroll the list to the row first.
        shown->myTableView->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0),
                                                   UITableViewScrollPosition::Middle, false);
        ASSERT_TRUE(harness.tapRow(shown->myTableView, row));
        harness.runUntilIdle();
        harness.advance(1);
    }
    // Province, city and district of the seed, which bring the district's study number.
    void chooseArea(int province = 0) {
        // Each pick has to come before the next tap: without a province the city button shows a
        // message instead of a list, and pick() would find no chooser. With province 0 the first
        // rows lead to district 430102.
        tap(form->provinceBtn);
        pick(province);
        tap(form->cityBtn);
        pick(0);
        tap(form->areasBtn);
        pick(0);
    }
    void fillIn(const std::string& nickname, const std::string& password,
                const std::string& mobile) {
        // The text is set directly, so no field takes the focus and no keyboard comes up to cover
        // the buttons tapped later.
        form->nichengTextView->setText(nickname);
        form->pwdTextView->setText(password);
        form->phoneTextView->setText(mobile);
    }
    void chooseGradeAndClass(int grade, int klass) {
        tap(form->gradeBtn);
        pick(grade);
        tap(form->classBtn);
        pick(klass);
    }
    // The message shown last; it covers the screen for two seconds, which then pass.
    std::string lastMessage() {
        // The messages are read before the clock moves, since three seconds later the message is
        // gone. An empty result means that nothing was shown.
        auto shown = harness.messages();
        harness.advance(3);
        return shown.empty() ? std::string() : shown.back();
    }

    // The form the helpers act on. A test that pushes another form has to point this at it, or
    // taps would go to the one underneath.
    std::shared_ptr<QWJ_SingUp_ViewController> form;
};

TEST_F(SignUpFormTest, TheCascadeFillsTheStudyNumberAndANewProvinceResetsWhatLiesBelow) {
    tap(form->provinceBtn);
    EXPECT_EQ(sent("area.query").size(), 1u);
    EXPECT_EQ(rows(), 2);
    pick(0);
    EXPECT_EQ(title(form->provinceBtn), "湖南省");
    tap(form->cityBtn);
    ASSERT_EQ(sent("area.query").size(), 2u);
    // Each request carries the code of the level above, and the codes grow with the level: 43 for
    // the province, 4301 for its first city, 430103 for the second district there.
    EXPECT_EQ(sent("area.query")[1]["parent"], "43");
    pick(0);
    tap(form->areasBtn);
    EXPECT_EQ(sent("area.query")[2]["parent"], "4301");
    pick(1);
    EXPECT_EQ(title(form->areasBtn), "天心区");
    // One request in total shows that the number is asked for when the district is picked, not at
    // the province or city.
    ASSERT_EQ(sent("default.stuno").size(), 1u);
    EXPECT_EQ(sent("default.stuno")[0]["areacode"], "430103");
    EXPECT_FALSE(form->studyNumTextView->text().empty());

    // The province list is kept for the run: no second request.
    tap(form->provinceBtn);
    EXPECT_EQ(sent("area.query").size(), 3u);
    pick(1);
    EXPECT_EQ(title(form->provinceBtn), "湖北省");
    EXPECT_EQ(title(form->cityBtn), "选择城市");
    EXPECT_EQ(title(form->areasBtn), "选择区域");
    EXPECT_EQ(form->studyNumTextView->text(), "");
    // The typed fields are all valid here, so the message can only come from the area choices: the
    // province is set and the city is the first one missing.
    fillIn("小青", "pw", "13912345678");
    tap(form->singUpButton);
    EXPECT_EQ(lastMessage(), "请选择城市！");

    // A new city resets the district and the number.
    tap(form->cityBtn);
    pick(0);
    tap(form->areasBtn);
    pick(0);
    EXPECT_FALSE(form->studyNumTextView->text().empty());
    // The same city row is picked again, and the district and number are still cleared, so the
    // reset follows the pick itself and not a change of city.
    tap(form->cityBtn);
    pick(0);
    EXPECT_EQ(title(form->areasBtn), "选择区域");
    EXPECT_EQ(form->studyNumTextView->text(), "");
}

TEST_F(SignUpFormTest, ChoiceButtonsAskForTheLevelAbove) {
    // With nothing chosen, the district button asks for the city and not for the province: a
    // button looks just one level up.
    tap(form->areasBtn);
    EXPECT_EQ(lastMessage(), "请选择城市！");
    tap(form->cityBtn);
    EXPECT_EQ(lastMessage(), "请选择省份！");
    tap(form->provinceBtn);
    pick(0);
    tap(form->areasBtn);
    EXPECT_EQ(lastMessage(), "请选择城市！");
    // The single request is that of the province button; the refused taps sent none.
    EXPECT_EQ(sent("area.query").size(), 1u);
}

TEST_F(SignUpFormTest, TheChecksRunInOrderAndTheFirstFailureIsShown) {
    // Each row spoils one input and leaves the others good, so the expected message points at that
    // input alone.
    struct Case {
        const char* name;
        bool area;
        std::string nickname, password, mobile;
        bool gradeAndClass;
        const char* message;
    };
    // A nickname, password or mobile made of spaces counts as missing. Spaces between the digits
    // are not dropped, however: "139 1234 5678" is reported as an invalid number.
    const Case cases[] = {
        {"nothing chosen", false, "小青", "pw", "13912345678", true, "请选择省份！"},
        {"nickname of spaces", true, "   ", "pw", "13912345678", true, "请输入昵称！"},
        {"no password", true, "小青", " ", "13912345678", true, "请输入密码！"},
        {"no grade", true, "小青", "pw", "13912345678", false, "请选择年级！"},
        {"no mobile", true, "小青", "pw", "  ", true, "请输入手机号码！"},
        {"mobile with spaces", true, "小青", "pw", "139 1234 5678", true, "输入的手机号码不合法！"},
        {"mobile 154", true, "小青", "pw", "15412345678", true, "输入的手机号码不合法！"},
        {"mobile of ten digits", true, "小青", "pw", "1391234567", true, "输入的手机号码不合法！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new form for each row, so that choices made for the row before do not carry over.
        ASSERT_TRUE(harness.push("QWJ_SingUp_ViewController"));
        form = std::dynamic_pointer_cast<QWJ_SingUp_ViewController>(harness.topScreen());
        if (c.area) chooseArea();
        if (c.gradeAndClass) chooseGradeAndClass(0, 0);
        fillIn(c.nickname, c.password, c.mobile);
        tap(form->singUpButton);
        EXPECT_EQ(lastMessage(), c.message);
        // The log is not cleared between rows, so this covers the rows already run as well.
        EXPECT_TRUE(sent("student.reg").empty());
    }
}

TEST_F(SignUpFormTest, AnEmptyStudyNumberCannotBeSubmitted) {
    // An answer without "StuNo" leaves the field empty.
    standin.addOperation("LoginReg.php", "default.stuno", [](const ServiceRequest&) {
        return ServiceReply::response(json::object());
    });
    chooseArea();
    EXPECT_EQ(form->studyNumTextView->text(), "");
    // The remaining inputs are made valid, so that the missing number is the only ground left for
    // refusing.
    chooseGradeAndClass(0, 0);
    fillIn("小青", "pw", "13912345678");
    tap(form->singUpButton);
    EXPECT_EQ(lastMessage(), "请等待获取学号！");
    EXPECT_TRUE(sent("student.reg").empty());
}

TEST_F(SignUpFormTest, TheMobileRuleTakes13And18And15But154) {
    struct Case {
        const char* number;
        bool accepted;
    };
    // The accepted numbers have eleven digits. 154 is refused between its accepted neighbours 153
    // and 155, 147 and 170 are refused by prefix, and ten digits, twelve digits or a letter in
    // last place fail whatever the prefix.
    const Case cases[] = {
        {"13012345678", true},   {"13912345678", true},  {"15012345678", true},
        {"15312345678", true},   {"15412345678", false}, {"15512345678", true},
        {"15912345678", true},   {"18012345678", true},  {"18912345678", true},
        {"14712345678", false},  {"17012345678", false}, {"1891234567", false},
        {"189123456789", false}, {"1891234567a", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QWJ_SingUp_ViewController::isMobileNumber(c.number), c.accepted) << c.number;
}

TEST_F(SignUpFormTest, ARegistrationSendsTheCodesAndTheAlertLeadsBack) {
    chooseArea();
    // Taken before submitting, to compare with the token sent and to use the same number a second
    // time below.
    const std::string number = form->studyNumTextView->text();
    // Rows count from 0 and the codes sent from 1: row 8 goes out as grade "9" and row 29 as class
    // "30".
    chooseGradeAndClass(8, 29);
    EXPECT_EQ(title(form->gradeBtn), "九年级");
    EXPECT_EQ(title(form->classBtn), "30班");
    tap(form->girlBtn);
    EXPECT_FALSE(form->isBoy());
    // A space inside the password does not stop the registration, unlike a password of nothing but
    // spaces.
    fillIn("小青", "qw 2024", "18912345678");
    tap(form->singUpButton);
    auto registered = sent("student.reg");
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered[0]["token"], number);
    EXPECT_EQ(registered[0]["areacode"], "430102");
    EXPECT_EQ(registered[0]["gradecode"], "9");
    EXPECT_EQ(registered[0]["classcode"], "30");
    EXPECT_EQ(registered[0]["sex"], "2");
    EXPECT_EQ(registered[0]["nickname"], "小青");
    EXPECT_EQ(registered[0]["mobile"], "18912345678");
    auto alerts = harness.alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "提示");
    // Only this part of the alert's text is checked; npos would mean that it does not occur.
    EXPECT_NE(alerts[0].message.find("您的账户：" + number), std::string::npos);
    ASSERT_TRUE(harness.tapAlertButton(0));
    harness.advance(1);
    EXPECT_EQ(harness.topScreen()->nibName(), "QWJDS_Login_ViewController");

    // The same number again is refused by the service.
    ASSERT_TRUE(harness.push("QWJ_SingUp_ViewController"));
    form = std::dynamic_pointer_cast<QWJ_SingUp_ViewController>(harness.topScreen());
    tap(form->provinceBtn);
    pick(0);
    tap(form->cityBtn);
    pick(0);
    tap(form->areasBtn);
    pick(0);
    // The used number has to go in after the district is picked, because that pick fills the field
    // and would overwrite it.
    form->studyNumTextView->setText(number);
    chooseGradeAndClass(0, 0);
    fillIn("小青", "pw", "13912345678");
    tap(form->singUpButton);
    EXPECT_EQ(lastMessage(), "注册失败！");
}

TEST_F(SignUpFormTest, AChooserKeepsItsListWhenTheSessionsChoiceMovesOn) {
    tap(form->gradeBtn);
    auto shown = chooser();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(rows(), 9);
    // A late area answer changes the session's list kind while the grades are up.
    app()->setSelectType(2);
    app()->setQw_cityArray(json::array({{{"AREACODE", "4301"}, {"AREANAME", "长沙市"}}}));
    shown->myTableView->reloadData();
    // The session now holds one city. A chooser reading its list from there would show 1 row after
    // the reload instead of 9.
    EXPECT_EQ(rows(), 9);
    pick(8);
    // The pick also goes to the button that opened the chooser, although the session's kind now
    // stands for another list.
    EXPECT_EQ(title(form->gradeBtn), "九年级");
    EXPECT_EQ(title(form->cityBtn), "选择城市");
}

TEST_F(SignUpFormTest, AnEmptyAreaListShowsNoRowsAndTheNextTapAsksAgain) {
    standin.addOperation("System.php", "area.query", [](const ServiceRequest&) {
        return ServiceReply::response({{"AREAS", nullptr}});
    });
    tap(form->provinceBtn);
    EXPECT_EQ(rows(), 0);
    // The empty chooser has no row to pick, so a touch outside closes it before the button is
    // tapped again.
    ASSERT_TRUE(harness.tapOutsidePopover());
    tap(form->provinceBtn);
    // A province list with entries is kept after the first request, but an empty one is not, hence
    // the second request.
    EXPECT_EQ(sent("area.query").size(), 2u);
}

TEST_F(SignUpFormTest, ATouchOutsideTheChooserLeavesTheChoice) {
    tap(form->gradeBtn);
    ASSERT_NE(chooser(), nullptr);
    ASSERT_TRUE(harness.tapOutsidePopover());
    harness.advance(1);
    EXPECT_EQ(chooser(), nullptr);
    EXPECT_EQ(title(form->gradeBtn), "选择年级");
}

TEST_F(SignUpFormTest, AServiceFailureIsShown) {
    // The text after "error:" is the message the form is expected to show unchanged.
    standin.setFault("area.query", *Fault::parse("error:服务暂时不可用"));
    tap(form->provinceBtn);
    EXPECT_EQ(lastMessage(), "服务暂时不可用");
    EXPECT_TRUE(harness.waitingIndicators().empty());
}

TEST_F(SignUpFormTest, AHandOverFillsTheFormAndPicksTheSex) {
    struct Case {
        const char* sex;
        bool boy;
    };
    // Of the three values only "男" selects the boy; an empty sex ends up as the girl, the same as
    // "女".
    for (const Case& c : {Case{"男", true}, Case{"女", false}, Case{"", false}}) {
        // The values are set before the push because the form is expected to show them as soon as
        // it is up. Setting them in every round keeps the rounds independent of what the last form
        // did with them.
        app()->setJxuserid("zy430102140017");
        app()->setJxnickname("小明同学");
        app()->setJxphone("13812345678");
        app()->setJxpass("xm2014ab");
        app()->setJxsex(c.sex);
        ASSERT_TRUE(harness.push("QWJ_SingUp_ViewController"));
        auto handed = std::dynamic_pointer_cast<QWJ_SingUp_ViewController>(harness.topScreen());
        EXPECT_EQ(handed->nichengTextView->text(), "小明同学") << c.sex;
        EXPECT_EQ(handed->phoneTextView->text(), "13812345678") << c.sex;
        EXPECT_EQ(handed->isBoy(), c.boy) << c.sex;
        auto chosen = c.boy ? handed->boyBtn : handed->girlBtn;
        EXPECT_EQ(chosen->backgroundImageForState(UIControlState::Normal)->name(),
                  "login_selected.png")
            << c.sex;
    }
}

TEST_F(SignUpFormTest, TheScriptPushesTheFormAndSignsUp) {
    std::string script = std::string(QWJDS_SOURCE_DIR) + "/scripts/signup.script";
    EXPECT_EQ(ScriptRunner::runScript(script, "AppDelegate"), 0);
}

}  // namespace

namespace {

// With the keyboard up, each field in turn is moved into view above it: tapped where it can be
// seen, else (the mobile field under the keyboard while the nickname is edited) given first
// place directly.
TEST_F(SignUpFormTest, EveryFieldInTurnStaysInViewAboveTheKeyboard) {
    struct Step {
        std::shared_ptr<UITextField> field;
        bool tapped;
    };
    const Step steps[] = {{form->nichengTextView, true}, {form->pwdTextView, true},
                          {form->phoneTextView, true},   {form->pwdTextView, true},
                          {form->nichengTextView, true}, {form->phoneTextView, false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.field->outletName());
        if (step.tapped)
            tap(step.field);
        else
            ASSERT_TRUE(step.field->becomeFirstResponder());
        // Gives the move above the keyboard time to finish, so that the field is measured where it
        // comes to rest.
        harness.advance(1);
        ASSERT_TRUE(step.field->isFirstResponder());
        // Converting to no particular view gives window coordinates, which is what allows the
        // comparison with the keyboard's frame.
        CGRect shown = step.field->convertRectToView(step.field->bounds(), nullptr);
        EXPECT_GE(shown.minY(), 0);
        EXPECT_LE(shown.maxY(), Keyboard::shownFrame().minY());
    }
}

}  // namespace
