/*
 * Acts on the command line: either prints and leaves, with 0 for help and 2 for a refusal, or
 * starts the client.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/ClientSetup.h"
#include "platform/launcher/UIApplicationMain.h"

int main(int argc, char** argv) {
    std::string error;
    switch (ClientSetup::takeArguments(std::vector<std::string>(argv, argv + argc), error)) {
        case ClientSetup::Launch::Help:
            std::fputs(ClientSetup::usage(), stdout);
            return 0;
        case ClientSetup::Launch::Refused:
            std::fprintf(stderr, "qwjds: %s\n%s", error.c_str(), ClientSetup::usage());
            return 2;
        case ClientSetup::Launch::Run:
            break;
    }
    // UIApplicationMain is given the delegate by name, so the classes are registered before it.
    ClientSetup::registerClasses();
    ClientSetup::applySettings();
    return UIApplicationMain(argc, argv, nullptr, "AppDelegate");
}
