#include <cstdio>
#include <string>
#include <vector>

#include "app/ClientSetup.h"
#include "platform/launcher/UIApplicationMain.h"

int main(int argc, char** argv) {
    std::string error;
    if (!ClientSetup::takeArguments(std::vector<std::string>(argv, argv + argc), error)) {
        std::fprintf(stderr, "qwjds: %s\n", error.c_str());
        return 2;
    }
    ClientSetup::registerClasses();
    ClientSetup::applySettings();
    return UIApplicationMain(argc, argv, nullptr, "AppDelegate");
}
