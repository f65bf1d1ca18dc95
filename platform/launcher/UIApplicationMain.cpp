#include "platform/launcher/UIApplicationMain.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/automation/ScriptRunner.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SteadyClock.h"
#include "platform/uikit/ApplicationDelegates.h"
#include "platform/uikit/UIApplication.h"
#include "platform/window/DesktopWindow.h"

int UIApplicationMain(int argc, char** argv, const char*, const char* delegateClassName) {
    std::vector<std::string> arguments(argv, argv + argc);
    std::string name = delegateClassName ? delegateClassName : "";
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
