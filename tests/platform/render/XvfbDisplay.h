/*
 * Starts a private X server process for a test and ends it when the object is destroyed. start()
 * spawns the server with the write end of a pipe, closes its own copy of that end and reads back
 * the display number, which display() then gives as a name for X clients. The destructor also ends
 * a server that was spawned but never reported a number.
 */
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// A virtual X display of our own for the window tests. Xvfb picks a free display number and
// writes it to a pipe once it takes clients, so the wait is on that pipe, with a bound.
class XvfbDisplay {
  public:
    static bool available() { return std::filesystem::exists(program()); }

    bool start(int boundMillis = 10000) {
        int fds[2];
        if (::pipe(fds) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // pipe() sets no close-on-exec flag, so the descriptor keeps this number in the child and
        // can be passed as an argument.
        std::string fd = std::to_string(fds[1]);
        std::vector<std::string> words = {program(), "-displayfd",   fd,          "-screen",
                                          "0",       "1024x1024x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        // These pointers lead into the strings of words, which must stay unchanged until the spawn
        // is done.
        for (auto& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        int spawned =
            posix_spawn(&pid_, program().c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (spawned != 0) {
            // Keeps the destructor from signalling a process that was never started.
            pid_ = -1;
            ::close(fds[0]);
            return false;
        }
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        // The number can arrive in pieces, so reading goes on until the newline. The bound applies
        // to each wait.
        while (number.find('\n') == std::string::npos && ::poll(&ready, 1, boundMillis) > 0) {
            char buffer[16];
            ssize_t got = ::read(fds[0], buffer, sizeof buffer);
            // Zero means end of file: with our write end closed, that happens when the server has
            // closed its own.
            if (got <= 0) break;
            number.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(fds[0]);
        if (number.find('\n') == std::string::npos) return false;
        // "99\n" becomes ":99".
        display_ = ":" + number.substr(0, number.find('\n'));
        return true;
    }

    ~XvfbDisplay() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        // A server that does not end within the bound is killed.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // waitpid gives 0 while the child still runs; its pid or an error ends the loop.
        while (::waitpid(pid_, nullptr, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() < deadline) {
                std::this_thread::yield();
                continue;
            }
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            break;
        }
    }

    const std::string& display() const { return display_; }

  private:
    static std::string program() { return "/usr/bin/Xvfb"; }

    pid_t pid_ = -1;
    std::string display_;
};
