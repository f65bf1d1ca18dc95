// The client program itself, run on scripts against the stand-in: what a relaunch on the same
// device shows after a sign-in, and an automatic sign-in from a remembered one.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/TextFile.h"
#include "platform/kit/FileCredentialStore.h"
#include "standin/StandinState.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempFolder.h"
#include "util/RememberedSignIn.h"

// POSIX leaves this declaration to the program. It is passed to posix_spawn so that the client
// inherits the test's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// status stays -1 when the script cannot be written, the client cannot be started or a signal ends
// it, so a check for 0 covers those cases too.
struct ScriptRun {
    int status = -1;
    std::string output;
    std::vector<std::string> screenshots;
};

// Script lines that sign a pupil in on the sign-in screen and go on past the rules to the home
// screen.
std::string signIn(const std::string& user, const std::string& password) {
    // Both texts go between the script's quotes unescaped. The last test relies on that: its eight
    // "\b" reach the client as backspaces and erase the eight characters of "qwhh2015" before the
    // next account is typed.
    return "type userName \"" + user + "\"\ntype userPwd \"" + password + "\"\n" + R"(tap "登录"
wait 1
tap attendBtn
wait 1
expect screen QWJ_Main_ViewController
)";
}

// From the home screen through the side menu to the form that changes the pupil's details.
const std::string kToProfileForm = R"(tap MenuButton
wait 1
tap-row tv 0
wait 1
expect screen NCXGViewController
)";

class SignInScriptTest : public StandinFixture {
  protected:
    void SetUp() override {
        StandinFixture::SetUp();
        settingsFile = work.path() / "settings.json";
        ASSERT_TRUE(Files::writeAtomic(
            settingsFile, Json::write(standin.settings().clientSettings(standin.port()))));
        device = work.path() / "device";
    }

    // qwjds --script on the device's home folder, bounded by a minute.
    ScriptRun play(const std::string& script, const std::string& name) {
        ScriptRun run;
        const fs::path scriptFile = work.path() / (name + ".script");
        const fs::path shots = work.path() / (name + "-shots");
        const fs::path output = work.path() / (name + ".out");
        if (!TextFile::write(scriptFile, script)) return run;
        // The client is looked for beside the running test program, so the current directory does
        // not matter.
        const fs::path client = fs::read_symlink("/proc/self/exe").parent_path() / "qwjds";
        std::vector<std::string> args = {"/usr/bin/timeout", "60",          client.string(),
                                         "--settings",       settingsFile,  "--home",
                                         device.string(),    "--script",    scriptFile.string(),
                                         "--screenshot-dir", shots.string()};
        // The pointers lead into the strings of args, which must therefore stay unchanged until
        // the spawn. The list has to end with a null pointer.
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Must follow the opening of the output file: it copies standard output as it is by then,
        // so errors land in the same file. The other way round they would go to the test's own
        // output.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        pid_t pid = -1;
        // posix_spawn returns an error number instead of setting errno, so 0 is the success case.
        if (posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
                run.status = WEXITSTATUS(status);
        }
        posix_spawn_file_actions_destroy(&actions);
        run.output = TextFile::read(output).value_or("");
        // With an error code given, a missing folder yields an empty range instead of an
        // exception, so a run without screenshots leaves the list empty.
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(shots, ignored))
            run.screenshots.push_back(entry.path().filename().string());
        return run;
    }

    // Nothing secret in what the run printed, named or the stand-in logged.
    void expectNoSecrets(const ScriptRun& run, const std::vector<std::string>& secrets) {
        const std::string logged = Json::write(json(standin.log().entries()));
        for (const auto& secret : secrets) {
            // An empty text is found in any string and would make the searches meaningless. It
            // also catches a tokenOf call for a user id the registry does not know.
            ASSERT_FALSE(secret.empty());
            EXPECT_EQ(run.output.find(secret), std::string::npos) << "printed";
            EXPECT_EQ(logged.find(secret), std::string::npos) << "logged";
            for (const auto& name : run.screenshots)
                EXPECT_EQ(name.find(secret), std::string::npos) << name;
        }
    }

    std::string tokenOf(const std::string& userId) {
        auto pupil = standin.state().pupils().byUserId(userId);
        return pupil ? pupil->token : std::string();
    }

    TempFolder work;
    fs::path settingsFile;
    fs::path device;
};

// The second run gets nothing from the first but the device folder. The password shows as eight
// dots for the eight characters of "xm2014ab".
TEST_F(SignInScriptTest, ARememberedSignInFillsBothFieldsAtTheNextLaunch) {
    ScriptRun first = play(R"(expect screen QWJDS_Login_ViewController
type userName "qwxm2014"
type userPwd "xm2014ab"
tap rember_pwdBtn
tap "登录"
wait 1
expect screen QWJ_GZ_ViewController
dump
)",
                           "first");
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_FALSE(first.screenshots.empty());

    ScriptRun again = play(R"(expect screen QWJDS_Login_ViewController
expect text "qwxm2014"
expect text "••••••••"
screenshot relaunch.png
dump
)",
                           "again");
    ASSERT_EQ(again.status, 0) << again.output;
    // Without the field in the dump, the missing password further down would prove nothing.
    EXPECT_NE(again.output.find("userPwd"), std::string::npos) << "the dump shows the field";
    auto file = TextFile::read(device / "Documents" / "user.plist");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->find("xm2014ab"), std::string::npos);
    expectNoSecrets(first, {"xm2014ab", tokenOf("430102140017")});
    expectNoSecrets(again, {"xm2014ab"});
}

TEST_F(SignInScriptTest, AnAutomaticSignInReachesTheHomeScreenByItself) {
    // Has to come before the writes, which find their places through the app's home folder; the
    // client is later given the same folder.
    AppHome::setRoot(device);
    ASSERT_TRUE(PropertyList::writeDictionary(
        RememberedSignIn::file(),
        {{"username", "qwhh2015"}, {"isAutoLogin", "YES"}, {"isRememberMM", "YES"}}));
    ASSERT_TRUE(FileCredentialStore().set(RememberedSignIn::kCredentialService,
                                          RememberedSignIn::kCredentialAccount, "hh2015cd"));
    // With this in place the script reaches the home screen without tapping its way past the
    // rules.
    ASSERT_TRUE(TextFile::write(AppHome::documents() / "display.plist", "YES"));

    ScriptRun run = play(R"(idle
wait 1
expect screen QWJ_Main_ViewController
dump
)",
                         "automatic");
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<std::string> methods;
    for (const auto& entry : standin.log().entries()) methods.push_back(entry.value("method", ""));
    // A lower bound, since later screens may send more; it also guards the two indexed reads.
    // Their order matters: attendance is asked after the sign-in.
    ASSERT_GE(methods.size(), 2u);
    EXPECT_EQ(methods[0], "login.challenge.sso");
    EXPECT_EQ(methods[1], "check.is.attend");
    expectNoSecrets(run, {"hh2015cd", tokenOf("430103150023")});
}

// The account is found as "qwxm2014", but the sign-in screen is filled with its study number. The
// password is not filled in, so the script types it.
TEST_F(SignInScriptTest, AnAccountFoundByMobileNumberGetsItsPasswordAndSignsIn) {
    ScriptRun run = play(R"(tap getPasswordbtn
wait 1
expect screen registerAndGetPasswordViewController
type phoneTextfield "13812345678"
tap "查询"
expect text "qwxm2014"
tap "获取密码"
expect text "密码已成功获取，请注意短信查收"
wait 3
tap "使用账号"
wait 1
expect screen QWJDS_Login_ViewController
expect text "430102140017"
type userPwd "xm2014ab"
tap "登录"
wait 1
expect screen QWJ_GZ_ViewController
)",
                         "lookup");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(standin.state().pupils().passwordMessages(), std::vector<std::string>{"qwxm2014"});
    expectNoSecrets(run, {"xm2014ab"});
}

// After registering, the script types just the password: the sign-in screen must already hold the
// new account for the last step to succeed.
TEST_F(SignInScriptTest, ANumberWithoutAccountsLeadsToANewAccountThatSignsIn) {
    ScriptRun run = play(R"(tap getPasswordbtn
wait 1
expect screen registerAndGetPasswordViewController
type phoneTextfield "13900001111"
tap "查询"
wait 1
expect alert "您好，该手机暂未开通，请注册"
alert-button 0
wait 1
expect screen RegisterViewController
tap gradebutton
wait 1
tap-row tv 2
wait 1
expect text "三年级"
type nameTextField "王小新"
type loginPassword "qw12er34"
type ensurePassword "qw12er34"
tap "注册"
wait 1
expect alert "注册成功"
alert-button 0
wait 1
expect screen QWJDS_Login_ViewController
type userPwd "qw12er34"
tap "登录"
wait 1
expect screen QWJ_GZ_ViewController
)",
                         "new-account");
    ASSERT_EQ(run.status, 0) << run.output;
    expectNoSecrets(run, {"qw12er34"});
}

// The old nickname has four characters, so four "\b" clear the field before the new one is typed.
// In a raw string they reach the script as backslash and letter.
TEST_F(SignInScriptTest, ANicknameChangedFromTheSideMenuIsGreetedOnReturn) {
    ScriptRun run = play(
        signIn("qwxm2014", "xm2014ab") + kToProfileForm + R"(type nicknametextfield "\b\b\b\b小明明"
tap finishbutton
wait 1
expect text "修改资料成功"
wait 3
expect screen QWJ_Main_ViewController
expect text "亲爱的:小明明 , 欢迎登录挑战赛！目前已有:1288 位同学参加挑战赛。"
)",
        "nickname");
    ASSERT_EQ(run.status, 0) << run.output;
    expectNoSecrets(run, {"xm2014ab"});
}

// The profile form is opened last because it shows both values: the number there must be
// "13812345678", not the "13900001111" typed by the pupil before.
TEST_F(SignInScriptTest, TheNextPupilSeesOnlyHisOwnNicknameAndMobile) {
    // 花花 changes both and signs out; 小明同学 signs in on the same run, and his home screen
    // shows his values also when it appears again.
    ScriptRun run = play(
        signIn("qwhh2015", "hh2015cd") + kToProfileForm + R"(type nicknametextfield "\b\b花花朵"
type phoneNumTextField "13900001111"
tap finishbutton
wait 1
expect text "修改资料成功"
wait 3
expect screen QWJ_Main_ViewController
expect text "亲爱的:花花朵 , 欢迎登录挑战赛！目前已有:1287 位同学参加挑战赛。"
tap MenuButton
wait 1
tap-row tv 2
wait 1
alert-button 1
wait 1
expect screen QWJDS_Login_ViewController
)" + signIn("\\b\\b\\b\\b\\b\\b\\b\\bqwxm2014", "xm2014ab") +
            R"(expect text "亲爱的:小明同学 , 欢迎登录挑战赛！目前已有:1288 位同学参加挑战赛。"
tap shuXueBtn
wait 1
expect screen QWJ_Section_ViewController
tap "返回"
wait 1
expect screen QWJ_Main_ViewController
expect text "亲爱的:小明同学 , 欢迎登录挑战赛！目前已有:1288 位同学参加挑战赛。"
)" + kToProfileForm +
            R"(expect text "小明同学"
expect text "13812345678"
)",
        "next-pupil");
    ASSERT_EQ(run.status, 0) << run.output;
}

}  // namespace
