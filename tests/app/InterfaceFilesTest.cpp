#include <gtest/gtest.h>

#include <filesystem>

#include "app/ClientSetup.h"
#include "platform/uikit/InterfaceOwners.h"
#include "platform/uikit/Resources.h"

namespace {

// Every interface file of the package loads with its owner and binds what the owner declares.
TEST(InterfaceFilesTest, EveryFileLoadsAndBindsItsOwnersOutletsAndActions) {
    ClientSetup::registerClasses();
    ClientSetup::applySettings();
    int layouts = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(Resources::root(), error))
        if (entry.path().extension() == ".json" && entry.path().filename() != "Info.json")
            ++layouts;
    ASSERT_FALSE(error) << Resources::root() << ": " << error.message();
    ASSERT_GT(layouts, 10) << "too few interface files in " << Resources::root();
    const auto check = InterfaceOwners::checkFolder(Resources::root());
    EXPECT_EQ(check.checked, layouts);
    for (const auto& problem : check.problems) ADD_FAILURE() << problem;
}

// A folder that is not there is a problem, not a pass over nothing.
TEST(InterfaceFilesTest, AMissingFolderIsAProblem) {
    const auto check = InterfaceOwners::checkFolder("/nonexistent/qwjds-resources");
    EXPECT_EQ(check.checked, 0);
    EXPECT_EQ(check.problems.size(), 1u);
}

}  // namespace
