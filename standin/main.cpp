#include <pthread.h>
#include <signal.h>

#include <iostream>
#include <string>
#include <vector>

#include "standin/CommandLine.h"
#include "standin/StandinServer.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine commandLine;
    std::string error;
    if (!CommandLine::parse(args, commandLine, error)) {
        std::cerr << "qwjds-standin: " << error << "\n" << CommandLine::usage();
        return 2;
    }
    if (commandLine.help) {
        std::cout << CommandLine::usage();
        return 0;
    }
    StandinSettings settings;
    if (!commandLine.settings(settings, error)) {
        std::cerr << "qwjds-standin: " << error << "\n";
        return 2;
    }

    // The signals are taken by sigwait below, so every thread must have them blocked.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    // A new thread inherits its creator's mask, so this must precede the server's start.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    StandinServer server(settings);
    if (!server.open(error)) {
        std::cerr << "qwjds-standin: " << error << "\n";
        return 1;
    }
    int port = server.start(settings.port);
    if (port < 0) {
        std::cerr << "qwjds-standin: cannot listen on 127.0.0.1:" << settings.port << "\n";
        return 1;
    }
    // Written only after the start, since an ephemeral port is not known before.
    if (commandLine.writeSettingsFile &&
        !settings.writeClientSettings(*commandLine.writeSettingsFile, port)) {
        std::cerr << "qwjds-standin: cannot write " << commandLine.writeSettingsFile->string()
                  << "\n";
        return 1;
    }
    // Printed last and flushed, so a reader of the port finds the settings file already written.
    std::cout << port << std::endl;

    // SIGHUP re-reads the failures from the settings file and the command line.
    for (int signal = 0; sigwait(&signals, &signal) == 0 && signal == SIGHUP;) {
        // Starts from fresh defaults and passes on only the faults; on an error the old ones stay
        // in force.
        StandinSettings reread;
        if (commandLine.settings(reread, error))
            server.setFaults(reread.faults);
        else
            std::cerr << "qwjds-standin: " << error << "\n";
    }
    server.stop();
    return 0;
}
