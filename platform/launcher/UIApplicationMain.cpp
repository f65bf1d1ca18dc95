#include "platform/launcher/UIApplicationMain.h"

#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/automation/DrawingLibrary.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/foundation/LoadableLibrary.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SteadyClock.h"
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

// An entry of the window library, which is loaded only once a window is to open.
WindowEntry windowEntry(void* library, const char* name, std::string& why) {
    return reinterpret_cast<WindowEntry>(
        LoadableLibrary::symbol(library, name, kWindowLibrary, why));
}

// The window library is loaded on a thread of its own while the application launches, and
// connects to the display there, so that the loader's work on SDL and SDL's start overlap the
// launch instead of delaying the first frame. (SDL sets the process's locale for a moment
// while it starts; the client reads and writes numbers without the locale.)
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
    const DrawingLibrary* drawing = nullptr;
    if (!hasArgument(arguments, "--no-window")) {
        // The drawing library before the window's: the window library needs it too, and two
        // loads at once would only wait for each other.
        drawing = DrawingLibrary::shared();
        load = std::make_unique<WindowLoad>();
        load->thread = std::thread([window = load.get(), argc, argv] {
            void* library = LoadableLibrary::open(kWindowLibrary, window->why);
            window->entry = windowEntry(library, kWindowRunMainLoop, window->why);
            std::string ignored;
            if (auto start =
                    window->entry ? windowEntry(library, kWindowStartVideo, ignored) : nullptr)
                start(argc, argv);
        });
        // The screens are laid out with the metrics of the fonts the window draws them with.
        if (drawing) drawing->installTextMetrics();
    }
    application->launch();
    // While the window library still loads, the first frame is drawn at the phone's scale,
    // which the window takes when the display is tall enough for it.
    if (drawing && !hasArgument(arguments, "--scale"))
        drawing->prepareFirstFrame(application->keyWindow().get(), UIScreen::mainScreen()->scale());
    runMainLoop(argc, argv, load.get());
    application->terminate();
    return 0;
}
