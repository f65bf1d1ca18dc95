// A URL another app opens the client with, as the companion parent app would send it.
#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "app/Settings.h"
#include "fuzz/FuzzInput.h"
#include "platform/foundation/AppHome.h"
#include "platform/uikit/UIApplication.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        auto home = std::filesystem::temp_directory_path() /
                    ("qwjds-fuzz-launch-" + std::to_string(::getpid()));
        AppHome::setRoot(home);
        return true;
    }();
    (void)ready;
    FuzzInput input(data, size);
    // Mostly from the parent app, so that the hand-over fields are read.
    const bool fromParent = input.byte() % 8 != 0;
    const std::string url(input.rest());
    auto delegate = std::make_shared<AppDelegate>();
    const std::string sender =
        fromParent ? Settings::shared().parentAppBundleId : std::string("com.other.app");
    delegate->openURL(UIApplication::sharedApplication(), url, sender, nullptr);
    return 0;
}
