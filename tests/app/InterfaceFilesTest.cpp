#include <gtest/gtest.h>

#include "app/ClientSetup.h"
#include "platform/uikit/InterfaceOwners.h"
#include "platform/uikit/Resources.h"

namespace {

// Every interface file of the package loads with its owner and binds what the owner declares.
TEST(InterfaceFilesTest, EveryFileLoadsAndBindsItsOwnersOutletsAndActions) {
    ClientSetup::registerClasses();
    ClientSetup::applySettings();
    for (const auto& problem : InterfaceOwners::checkFolder(Resources::root()))
        ADD_FAILURE() << problem;
}

}  // namespace
