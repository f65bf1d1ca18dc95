#include "account/NCXGViewController.h"

#include "account/QWJDS_Login_ViewController.h"

#include <gtest/gtest.h>

#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/InterfaceOwners.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"
#include "standin/StandinState.h"
#include "tests/support/ClientFixture.h"

namespace {

constexpr const char* kXiaoming = "430102140017";

// The change opened over the sign-in screen for 小明同学, as the home screen opens it.
class NicknameChangeTest : public ClientFixture {
  protected:
    std::shared_ptr<NCXGViewController> open(const std::string& name, const std::string& phone) {
        launch();
        storeToken(kXiaoming);
        auto screen = std::dynamic_pointer_cast<NCXGViewController>(
            InterfaceOwners::make("NCXGViewController"));
        // ASSERT cannot be used in a function that returns a value, hence EXPECT followed by an
        // explicit null return.
        EXPECT_TRUE(screen) << "known by name";
        if (!screen) return nullptr;
        screen->initWithNibName("NCXGViewController");
        screen->setUserName(name);
        screen->setPhoneNum(phone);
        navigation()->pushViewController(screen, false);
        harness.runUntilIdle();
        standin.log().clear();
        return screen;
    }
    void save(const std::shared_ptr<NCXGViewController>& screen, const std::string& name,
              const std::string& phone) {
        screen->nicknametextfield->setText(name);
        screen->phoneNumTextField.lock()->setText(phone);
        ASSERT_TRUE(harness.tapOutlet("finishbutton"));
        harness.runUntilIdle();
        harness.advance(1);
        harness.runUntilIdle();
    }
};

TEST_F(NicknameChangeTest, EachCheckInItsOrderWithItsMessage) {
    struct Case {
        const char* name;
        const char* phone;
        const char* message;
    };
    // The second row has both fields blank and still gets the name's message, so the name is
    // checked before the number. The refused numbers include one with a blank inside, one of ten
    // digits and two with the prefixes 154 and 166. The last row repeats what open() was given, so
    // it passes the field checks and stops at the comparison.
    const Case cases[] = {
        {"   ", "13812345678", "输入内容为空"},
        {"   ", "", "输入内容为空"},
        {"明明", "", "请输入手机号码"},
        {"明明", "1381234 5678", "输入的手机号码无效，请重新输入"},
        {"明明", "1381234567", "输入的手机号码无效，请重新输入"},
        {"明明", "15412345678", "输入的手机号码无效，请重新输入"},
        {"明明", "16612345678", "输入的手机号码无效，请重新输入"},
        {"小明同学", "13812345678", "资料未做任何修改，请修改资料！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.phone);
        auto screen = open("小明同学", "13812345678");
        ASSERT_TRUE(screen);
        save(screen, c.name, c.phone);
        EXPECT_EQ(harness.messages(), std::vector<std::string>{c.message});
        EXPECT_TRUE(sent("set.userinfo.nickname").empty());
        EXPECT_EQ(harness.topScreen(), screen);
    }
}

TEST_F(NicknameChangeTest, ASavedChangeGoesBackThroughTheSession) {
    auto screen = open("小明同学", "13812345678");
    EXPECT_EQ(screen->nicknametextfield->text(), "小明同学");
    EXPECT_EQ(screen->phoneNumTextField.lock()->text(), "13812345678");
    save(screen, "小明同学 ", "13812345678");  // an added blank counts as a change
    EXPECT_EQ(harness.messages(), std::vector<std::string>{"修改资料成功"});
    EXPECT_EQ(harness.topScreen(), app()->viewController());
    EXPECT_TRUE(app()->isModifyNickName());
    EXPECT_EQ(app()->nickname(), "小明同学");
    EXPECT_EQ(app()->phoneNum(), "13812345678");
    auto profile = standin.state().pupils().byUserId(kXiaoming)->profile;
    EXPECT_EQ(profile["NICKNAME"], "小明同学 ") << "sent with its blank";
}

TEST_F(NicknameChangeTest, WithoutAStoredTokenItAsksToSignIn) {
    auto screen = open("小明同学", "");
    // Removed only after open() has stored it, so the screen opens as usual and the save is what
    // finds no token.
    UserDefaults::standard().remove("studeid");
    save(screen, "明明", "13900001111");
    EXPECT_EQ(harness.messages(), std::vector<std::string>{"请先登录"});
    EXPECT_EQ(harness.topScreen(), screen);
    EXPECT_FALSE(app()->isModifyNickName());
}

}  // namespace
