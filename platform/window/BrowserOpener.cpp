/*
 * Checks an address by its prefix and characters, then hands it to a separately spawned program
 * whose exit is collected on a thread of its own.
 */
#include "platform/window/BrowserOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>
#include <vector>

extern char** environ;

bool BrowserOpener::isWebAddress(const std::string& url) {
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    bool web = head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
    // No control characters reach the other program.
    return web && std::none_of(url.begin(), url.end(),
                               [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

bool BrowserOpener::open(const std::string& url) {
    if (!isWebAddress(url)) return false;
    std::string program = "xdg-open";
    std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    // Reaped aside, so that the client neither waits for the browser nor leaves a zombie.
    std::thread([child] {
        // The process id is captured by value because this thread may outlive the call that
        // started it.
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    // True means only that the program was started; how it ended is not reported.
    return true;
}
