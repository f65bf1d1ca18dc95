/*
 * Finds application delegates by class name and runs the program with one. A script argument hands
 * the whole run to ScriptRunner; otherwise the delegate is made, the run loop and application are
 * renewed, and launch, main loop and termination follow in that order.
 */
#include "platform/uikit/UIApplicationMain.h"

#include <cstdio>
#include <map>

#include "platform/automation/ScriptRunner.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SteadyClock.h"
#include "platform/uikit/UIApplication.h"
#include "platform/window/DesktopWindow.h"

namespace {
// A function's static is built on first use, so registrations made during static initialisation
// find the table ready.
std::map<std::string, ApplicationDelegates::Factory>& factories() {
    static std::map<std::string, ApplicationDelegates::Factory> table;
    return table;
}
}  // namespace

void ApplicationDelegates::add(const std::string& className, Factory factory) {
    factories()[className] = std::move(factory);
}

std::shared_ptr<UIApplicationDelegate> ApplicationDelegates::make(const std::string& className) {
    auto found = factories().find(className);
    if (found == factories().end()) return nullptr;
    return found->second();
}

int UIApplicationMain(int argc, char** argv, const char*, const char* delegateClassName) {
    std::vector<std::string> arguments(argv, argv + argc);
    std::string name = delegateClassName ? delegateClassName : "";
    // Starts after the program name and stops before the last argument, so a final "--script" with
    // no file is ignored.
    for (std::size_t i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "--script")
            return ScriptRunner::runScript(arguments[i + 1], name, arguments);
    }
    auto delegate = ApplicationDelegates::make(name);
    if (!delegate) {
        std::fprintf(stderr, "no application delegate class named %s\n", name.c_str());
        return 1;
    }
    RunLoop::main().reset(std::make_shared<SteadyClock>());
    // Must come before the setters below, since it replaces the object they fill.
    UIApplication::reset();
    auto application = UIApplication::sharedApplication();
    application->setArguments(arguments);
    application->setDelegate(delegate);
    DesktopWindow::prepare(arguments);
    application->launch();
    DesktopWindow::runMainLoop(arguments);
    application->terminate();
    return 0;
}
