#include "platform/launcher/UIApplicationMain.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/automation/ScriptRunner.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SteadyClock.h"
#include "platform/render/FontBook.h"
#include "platform/uikit/ApplicationDelegates.h"
#include "platform/uikit/UIApplication.h"
#include "platform/window/WindowModule.h"

namespace {

bool windowless(const std::vector<std::string>& arguments) {
    for (const auto& argument : arguments)
        if (argument == "--no-window") return true;
    return false;
}

// The window library beside the program, loaded only now that a window is to open.
WindowEntry windowRunMainLoop(std::string& why) {
    std::error_code ignored;
    auto folder = std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
    void* library = ::dlopen((folder / kWindowLibrary).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) library = ::dlopen(kWindowLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* error = ::dlerror();
        why = error ? error : kWindowLibrary;
        return nullptr;
    }
    auto entry = reinterpret_cast<WindowEntry>(::dlsym(library, kWindowRunMainLoop));
    if (!entry) why = std::string(kWindowRunMainLoop) + " missing from " + kWindowLibrary;
    return entry;
}

void runMainLoop(int argc, char** argv, const std::vector<std::string>& arguments) {
    if (windowless(arguments)) return RunLoop::main().run();
    std::string why;
    auto entry = windowRunMainLoop(why);
    if (!entry) {
        std::fprintf(stderr, "no window (%s); running without one\n", why.c_str());
        return RunLoop::main().run();
    }
    entry(argc, argv);
}

}  // namespace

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
    // The screens are laid out with the metrics of the fonts the window draws them with.
    if (!windowless(arguments)) FontBook::installAsTextMetrics();
    application->launch();
    runMainLoop(argc, argv, arguments);
    application->terminate();
    return 0;
}
