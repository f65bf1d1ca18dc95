#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Files.h"
#include "standin/StandinPaths.h"
#include "tests/standin/StandinClient.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The stand-in program, started with a pipe on its standard output.
class StandinProcess {
  public:
    explicit StandinProcess(std::vector<std::string> args) {
        // The program is looked for beside the running test binary, so the working directory does
        // not matter. The link under /proc makes this depend on Linux.
        fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "qwjds-standin";
        args.insert(args.begin(), program.string());
        std::vector<char*> argv;
        // These pointers lead into the strings of `args`, so the program name has to be inserted
        // before they are taken, and `args` must stay unchanged until the spawn call returns.
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        int fds[2];
        // On failure both members keep their -1, so started() is false and the destructor has
        // nothing to do.
        if (::pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        // The parent also gives up its copy of the write end. While that copy was open,
        // firstLine() could not see the end of output when the program exits.
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        output_ = fds[0];
    }
    // A test that stops at a failed ASSERT still leaves no process behind: it is killed and then
    // reaped. The check on pid_ matters because kill() with -1 addresses every process the user
    // may signal.
    ~StandinProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (output_ >= 0) ::close(output_);
    }

    bool started() const { return pid_ > 0; }

    // The first line the program prints; empty when it ends first or prints nothing within
    // the bound.
    std::string firstLine(int boundMillis = 10000) {
        std::string line;
        // Reading byte by byte leaves anything after the newline in the pipe. The bound applies to
        // each wait for a byte, not to the line as a whole. At the end of output poll() reports
        // the pipe as ready and read() gives 0, which ends the loop.
        pollfd ready{output_, POLLIN, 0};
        char c;
        while (::poll(&ready, 1, boundMillis) > 0 && ::read(output_, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }

    // Needs a started process that has not been waited for, because wait() sets pid_ to -1.
    void signal(int number) { ::kill(pid_, number); }

    // The exit status after the program ends; -1 when it did not end normally or not within
    // the bound, when it is killed.
    int wait(double boundSeconds = 10.0) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(boundSeconds);
        int status = 0;
        pid_t ended = 0;
        // With WNOHANG, waitpid() gives 0 while the program still runs, its pid once it has ended,
        // and -1 on an error.
        while ((ended = ::waitpid(pid_, &status, WNOHANG)) == 0 &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        if (ended == 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        // The process is reaped by now and its pid may be given to another one, so the destructor
        // must not signal it.
        pid_ = -1;
        return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = -1;
    int output_ = -1;
};

TEST(StandinProgramTest, PrintsItsPortWritesTheClientSettingsAndStopsOnSigterm) {
    TempFolder folder;
    auto settingsPath = folder.path() / "client.json";
    auto logPath = folder.path() / "requests.log";
    StandinProcess process({"--write-settings", settingsPath.string(), "--log", logPath.string(),
                            "--fault", "getActivity_chg=http500"});
    ASSERT_TRUE(process.started());
    std::string line = process.firstLine();
    // An empty or non-numeric line becomes 0, which the next check rejects.
    int port = std::atoi(line.c_str());
    ASSERT_GT(port, 0) << line;

    // The settings file is read as soon as the port has been printed, so the program must have
    // written it before that line.
    auto text = Files::read(settingsPath);
    ASSERT_TRUE(text);
    json settings = Json::parse(*text).value_or(nullptr);
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    EXPECT_EQ(settings["primaryServiceRoot"], base + "/mobservice/");
    EXPECT_EQ(settings["ssoEndpoint"], base + "/SSO.ashx");
    EXPECT_EQ(settings["signingSecret"].get<std::string>().size(), 4u);

    auto result = StandinClient(port).post(StandinPaths::kActivity,
                                           {{"method", "getActivity_chg"}, {"pwd", "hidden"}});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 500);

    process.signal(SIGTERM);
    EXPECT_EQ(process.wait(), 0);
    // The log is read after the program has ended, so no write can still be under way. The faulted
    // request is in it too, with its password masked.
    auto log = Files::read(logPath);
    ASSERT_TRUE(log);
    EXPECT_EQ(Json::parse(log->substr(0, log->find('\n'))).value_or(nullptr),
              (json{{"path", "/mobservice/activity.php"},
                    {"verb", "POST"},
                    {"method", "getActivity_chg"},
                    {"fields", {{"method", "getActivity_chg"}, {"pwd", "***"}}},
                    {"order", {"method", "pwd"}},
                    {"files", json::array()}}));
}

TEST(StandinProgramTest, SighupRereadsTheFaults) {
    TempFolder folder;
    auto settingsPath = folder.path() / "standin.json";
    ASSERT_TRUE(Files::writeAtomic(settingsPath, R"({"faults": {"getActivity_chg": "http500"}})"));
    StandinProcess process({"--settings", settingsPath.string()});
    ASSERT_TRUE(process.started());
    int port = std::atoi(process.firstLine().c_str());
    ASSERT_GT(port, 0);
    StandinClient client(port);
    const StandinClient::Fields activity = {{"method", "getActivity_chg"}};
    // The fault from the file must be active first, or the later change would prove nothing about
    // the signal.
    auto before = client.post(StandinPaths::kActivity, activity);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->status, 500);

    ASSERT_TRUE(Files::writeAtomic(settingsPath, R"({"faults": {"getActivity_chg": "nonjson"}})"));
    process.signal(SIGHUP);
    // The program takes the signal on its own thread; ask until the new fault shows.
    bool changed = false;
    for (int attempt = 0; attempt < 2000 && !changed; ++attempt) {
        auto result = client.post(StandinPaths::kActivity, activity);
        // The old fault gives status 500, and dropping the fault would not give this mix of status
        // 200 and an unparsable body, so the condition holds once the new fault is in force.
        changed = result && result->status == 200 && !Json::parse(result->body);
    }
    EXPECT_TRUE(changed);
    process.signal(SIGINT);
    EXPECT_EQ(process.wait(), 0);
}

TEST(StandinProgramTest, RefusesBadArgumentsAndUnreadableSettings) {
    TempFolder folder;
    const std::vector<std::vector<std::string>> cases = {
        {"--port", "notaport"},
        {"--settings", (folder.path() / "missing.json").string()},
        {"--data", (folder.path() / "missing").string()},
    };
    for (const auto& args : cases) {
        StandinProcess process(args);
        ASSERT_TRUE(process.started());
        // No port line may appear, as a caller would take it for a running server.
        EXPECT_EQ(process.firstLine(), "") << args[0];
        EXPECT_NE(process.wait(), 0) << args[0];
    }
}

}  // namespace
