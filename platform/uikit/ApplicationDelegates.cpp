/*
 * Maps class names to factories in one process-wide table: add stores or replaces the factory of a
 * name, and make looks it up and runs it, giving null for an unknown name.
 */
#include "platform/uikit/ApplicationDelegates.h"

#include <map>

namespace {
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
