#include "platform/launcher/UIApplicationMain.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/automation/ScriptRunner.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SteadyClock.h"
#include "platform/render/FirstFrame.h"
#include "platform/render/FontBook.h"
#include "platform/uikit/ApplicationDelegates.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "platform/window/WindowModule.h"

namespace {

bool hasArgument(const std::vector<std::string>& arguments, const std::string& name) {
    for (const auto& argument : arguments)
        if (argument == name) return true;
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

// The window library is loaded on a thread of its own while the application launches, so
// that the loader's work on SDL and what it needs overlaps the launch instead of delaying the
// first frame.
struct WindowLoad {
    std::string why;
    WindowEntry entry = nullptr;
    std::thread thread;
};

void runMainLoop(int argc, char** argv, WindowLoad* load) {
    if (!load) return RunLoop::main().run();
    load->thread.join();
    std::string why = load->why;
    auto entry = load->entry;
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
    std::unique_ptr<WindowLoad> load;
    if (!hasArgument(arguments, "--no-window")) {
        load = std::make_unique<WindowLoad>();
        load->thread =
            std::thread([window = load.get()] { window->entry = windowRunMainLoop(window->why); });
        // The screens are laid out with the metrics of the fonts the window draws them with.
        FontBook::installAsTextMetrics();
    }
    application->launch();
    // While the window library still loads, the first frame is drawn at the phone's scale,
    // which the window takes when the display is tall enough for it.
    if (load && !hasArgument(arguments, "--scale"))
        FirstFrame::prepare(application->keyWindow().get(), UIScreen::mainScreen()->scale());
    runMainLoop(argc, argv, load.get());
    application->terminate();
    return 0;
}
