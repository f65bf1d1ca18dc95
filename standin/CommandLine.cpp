/*
 * Turns the program's arguments into a set of optional overrides and lays them over the settings.
 * parse() runs first and stops at the first argument it cannot use; settings() then reads the
 * settings file, if one was named, and writes just the options that were given on top. An option
 * left out stays empty, so the earlier value stands.
 */
#include "standin/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

namespace {

bool parsePort(const std::string& text, int& port) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    // The whole text must be a number: "80x" stops early and fails, and "70000" parses but is out
    // of range. Port 0 is accepted.
    return error == std::errc() && end == text.data() + text.size() && port >= 0 && port <= 65535;
}

bool parseFault(const std::string& text, std::pair<std::string, Fault>& into) {
    // Splits at the first equals sign, so the fault part may contain more: "m=error:a=b" gives
    // method "m" and fault "error:a=b". An empty method name is refused.
    auto equals = text.find('=');
    if (equals == std::string::npos || equals == 0) return false;
    auto fault = Fault::parse(std::string_view(text).substr(equals + 1));
    if (!fault) return false;
    into = {text.substr(0, equals), *fault};
    return true;
}

}  // namespace

const char* CommandLine::usage() {
    return "usage: qwjds-standin [--port N] [--settings FILE] [--write-settings FILE] "
           "[--log FILE] [--data DIR] [--store-version V] [--fault METHOD=FAULT]...\n"
           "  FAULT: comma-separated error[:MESSAGE], nonjson, http500, delay:SECONDS\n"
           "  Prints the bound port; SIGHUP re-reads the faults; SIGINT or SIGTERM stops.\n";
}

bool CommandLine::parse(const std::vector<std::string>& args, CommandLine& into,
                        std::string& error) {
    using Option = std::function<bool(const std::string&)>;
    // Each entry stores its value and returns whether it was acceptable; the text and path options
    // accept whatever follows them.
    const std::map<std::string, Option> options = {
        {"--port",
         [&](const std::string& v) {
             int port = 0;
             if (!parsePort(v, port)) return false;
             into.port = port;
             return true;
         }},
        {"--settings", [&](const std::string& v) { return into.settingsFile = v, true; }},
        {"--write-settings",
         [&](const std::string& v) { return into.writeSettingsFile = v, true; }},
        {"--log", [&](const std::string& v) { return into.logFile = v, true; }},
        {"--data", [&](const std::string& v) { return into.dataDir = v, true; }},
        {"--store-version", [&](const std::string& v) { return into.storeVersion = v, true; }},
        {"--fault",
         [&](const std::string& v) {
             std::pair<std::string, Fault> fault;
             if (!parseFault(v, fault)) return false;
             into.faults.push_back(fault);
             return true;
         }},
    };
    for (size_t i = 0; i < args.size(); ++i) {
        // Help takes no value, so it is handled before the table. Parsing goes on, and a later bad
        // argument still fails.
        if (args[i] == "--help" || args[i] == "-h") {
            into.help = true;
            continue;
        }
        auto option = options.find(args[i]);
        if (option == options.end()) {
            error = "unknown option " + args[i];
            return false;
        }
        // The bound is tested first, so the last argument is not read past.
        if (i + 1 == args.size() || !option->second(args[i + 1])) {
            error = "missing or bad value of " + args[i];
            return false;
        }
        ++i;
    }
    return true;
}

bool CommandLine::settings(StandinSettings& into, std::string& error) const {
    if (settingsFile && !into.readFile(*settingsFile, error)) return false;
    if (port) into.port = *port;
    if (logFile) into.logFile = *logFile;
    if (dataDir) into.dataDir = *dataDir;
    if (storeVersion) into.storeVersion = *storeVersion;
    // When a method is repeated, its last fault wins; faults from the file for other methods
    // remain.
    for (const auto& [method, fault] : faults) into.faults[method] = fault;
    return true;
}
