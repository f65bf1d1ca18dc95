#pragma once

#include <memory>

#include "app/AppDelegate.h"
#include "app/ClientSetup.h"
#include "platform/automation/AppHarness.h"
#include "tests/support/StandinFixture.h"

// The client launched under the harness against the stand-in.
class ClientFixture : public StandinFixture {
  protected:
    void SetUp() override {
        StandinFixture::SetUp();
        ClientSetup::registerClasses();
        ClientSetup::applySettings();
    }

    void launch(HarnessOptions options = {}) {
        auto result = harness.launch(options);
        ASSERT_TRUE(result) << result.message;
    }
    std::shared_ptr<AppDelegate> app() const { return AppDelegate::shared(); }

    AppHarness harness;
};
