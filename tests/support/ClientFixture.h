#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/ClientSetup.h"
#include "platform/automation/AppHarness.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/StandinFixture.h"

// The client launched under the harness against the stand-in.
class ClientFixture : public StandinFixture {
  protected:
    void SetUp() override {
        StandinFixture::SetUp();
        ClientSetup::registerClasses();
        ClientSetup::applySettings();
    }

    // Laid out with the fonts the client draws with, so that what the layout checks see and
    // the pictures they save are what the client shows.
    void launch(HarnessOptions options = {}) {
        options.measuresAsDrawn = true;
        auto result = harness.launch(options);
        ASSERT_TRUE(result) << result.message;
    }
    std::shared_ptr<AppDelegate> app() const { return AppDelegate::shared(); }
    std::shared_ptr<UINavigationController> navigation() {
        return std::dynamic_pointer_cast<UINavigationController>(
            harness.window()->rootViewController());
    }
    // Lets what is under way arrive, a second pass, and what that started arrive.
    void settle() {
        harness.runUntilIdle();
        harness.advance(1);
        harness.runUntilIdle();
    }

    // The fields of the requests with the method that the stand-in saw, in order, once what is
    // under way has arrived.
    std::vector<json> sent(const std::string& method) {
        harness.runUntilIdle();
        std::vector<json> found;
        for (const auto& entry : standin.log().entries())
            if (entry.value("method", "") == method) found.push_back(entry["fields"]);
        return found;
    }

    AppHarness harness;
};
