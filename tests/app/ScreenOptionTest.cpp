/*
 * Checks that --screen decides the height of the phone's screen, 480 points for 3.5 and 568 for 4,
 * both when the arguments are taken directly and when a script is run with them. The main screen
 * is shared by the whole process, so it is reset after each test and before each row of the table.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/ClientSetup.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/uikit/UIScreen.h"

namespace {

class ScreenOptionTest : public ::testing::Test {
  protected:
    void TearDown() override { UIScreen::mainScreen()->reset(); }
};

TEST_F(ScreenOptionTest, TheCommandLineChoosesThePhonesScreen) {
    struct Case {
        std::vector<std::string> arguments;
        ClientSetup::Launch launch;
        double height;
        std::string error;
    };
    // A refused value leaves the height at 480, the same as with no option.
    const Case cases[] = {
        {{"qwjds"}, ClientSetup::Launch::Run, 480, ""},
        {{"qwjds", "--screen", "4"}, ClientSetup::Launch::Run, 568, ""},
        {{"qwjds", "--screen", "3.5", "--no-window"}, ClientSetup::Launch::Run, 480, ""},
        {{"qwjds", "--screen", "5"}, ClientSetup::Launch::Refused, 480, "--screen takes 3.5 or 4"},
        {{"qwjds", "--screen"}, ClientSetup::Launch::Refused, 480, "--screen needs a value"},
    };
    for (const auto& c : cases) {
        // The third argument exists only when a value follows the option, so the size is checked
        // before indexing; the row with a bare "--screen" is traced as "none".
        SCOPED_TRACE(c.arguments.size() > 2 ? c.arguments[2] : "none");
        UIScreen::mainScreen()->reset();
        std::string error;
        EXPECT_EQ(ClientSetup::takeArguments(c.arguments, error), c.launch);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(UIScreen::mainScreen()->bounds().size.height, c.height);
    }
}

TEST_F(ScreenOptionTest, AScriptRunsOnTheScreenItIsGiven) {
    ClientSetup::registerClasses();
    ClientSetup::applySettings();
    for (const auto& [screen, window] : {std::pair{"3.5", "UIWindow frame=(0,0,320,480)"},
                                         std::pair{"4", "UIWindow frame=(0,0,320,568)"}}) {
        SCOPED_TRACE(screen);
        std::ostringstream out;
        // The dump command writes the view tree to out, where the window's frame shows the size
        // that the script really ran with.
        EXPECT_EQ(ScriptRunner::runText("idle\nexpect screen QWJDS_Login_ViewController\ndump\n",
                                        "AppDelegate", {"--screen", screen}, out),
                  0)
            << out.str();
        EXPECT_NE(out.str().find(window), std::string::npos) << out.str();
    }
}

}  // namespace
