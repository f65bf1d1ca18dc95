#include "platform/kit/CrashReporter.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>

// The handlers run in a dying process: they use only open, write and close, and a path that was
// copied out beforehand.

namespace {

constexpr int fatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int signalCount = sizeof(fatalSignals) / sizeof(fatalSignals[0]);

std::mutex installMutex;
// Two buffers: a new path goes into the one that no handler is reading.
char logPaths[2][4096];
std::atomic<int> activePath{-1};
bool installed = false;
struct sigaction previousActions[signalCount];
std::terminate_handler previousTerminate = nullptr;
// The handlers run on a stack of their own, so that a thread that overflowed its stack still
// leaves its record. Only the thread that installs gets it (the main thread).
alignas(16) char alternateStack[64 * 1024];
stack_t previousStack{};

void appendLine(const char* line, std::size_t length) {
    int active = activePath.load();
    if (active < 0) return;
    int fd = ::open(logPaths[active], O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    ssize_t ignored = ::write(fd, line, length);
    (void)ignored;
    ::close(fd);
}

// {"event":"crash","signal":N}
void reportSignal(int signal) {
    char line[64] = "{\"event\":\"crash\",\"signal\":";
    std::size_t length = std::strlen(line);
    char digits[12];
    int count = 0;
    // Digits come out lowest first: 10 gives '0' then '1', which the next loop reverses. The count
    // test makes 0 print one digit.
    for (unsigned value = static_cast<unsigned>(signal); count == 0 || value; value /= 10)
        digits[count++] = static_cast<char>('0' + value % 10);
    while (count) line[length++] = digits[--count];
    line[length++] = '}';
    line[length++] = '\n';
    appendLine(line, length);
}

int slotOf(int signal) {
    for (int i = 0; i < signalCount; ++i)
        if (fatalSignals[i] == signal) return i;
    return -1;
}

void onFatalSignal(int signal) {
    reportSignal(signal);
    int slot = slotOf(signal);
    // The signal is blocked while its handler runs, so the raise below stays pending and reaches
    // the restored action once this returns.
    if (slot >= 0) ::sigaction(signal, &previousActions[slot], nullptr);
    ::raise(signal);
}

void onTerminate() {
    static const char line[] = "{\"event\":\"crash\",\"reason\":\"uncaught exception\"}\n";
    appendLine(line, sizeof(line) - 1);
    // The abort that follows is the same crash: not a second line.
    ::sigaction(SIGABRT, &previousActions[slotOf(SIGABRT)], nullptr);
    // The earlier handler may be absent or may return; abort() then ends the process.
    if (previousTerminate) previousTerminate();
    std::abort();
}

}  // namespace

void CrashReporter::install(const std::filesystem::path& log) {
    std::lock_guard lock(installMutex);
    const std::string& path = log.native();
    if (path.size() >= sizeof(logPaths[0])) return;
    int next = activePath.load() == 0 ? 1 : 0;
    std::memcpy(logPaths[next], path.c_str(), path.size() + 1);
    activePath.store(next);
    if (installed) return;
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof(alternateStack);
    ::sigaltstack(&stack, &previousStack);
    for (int i = 0; i < signalCount; ++i)
        ::sigaction(fatalSignals[i], &action, &previousActions[i]);
    previousTerminate = std::set_terminate(onTerminate);
    installed = true;
}

void CrashReporter::uninstall() {
    std::lock_guard lock(installMutex);
    if (!installed) return;
    for (int i = 0; i < signalCount; ++i)
        ::sigaction(fatalSignals[i], &previousActions[i], nullptr);
    ::sigaltstack(&previousStack, nullptr);
    std::set_terminate(previousTerminate);
    installed = false;
}

bool CrashReporter::isInstalled() {
    std::lock_guard lock(installMutex);
    return installed;
}
