/*
 * Gives a test a local server on top of the virtual clock. SetUp redirects process-wide state and
 * loads the settings last, because they need the port the server got. TearDown waits for
 * outstanding work, then stops the server and resets settings, reachability and wall clock.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Settings.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WallClock.h"
#include "platform/net/Reachability.h"
#include "standin/StandinServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VirtualTime.h"

// A fresh home folder, a virtual clock, and the stand-in on an ephemeral loopback port with the
// client's settings pointing at it.
class StandinFixture : public VirtualTime {
  protected:
    void SetUp() override {
        VirtualTime::SetUp();
        AppHome::setRoot(home.path());
        WallClock::setFixed(1400000000.0);
        Reachability::force(Reachability::Status::WiFi);
        std::string error;
        ASSERT_TRUE(standin.open(error)) << error;
        ASSERT_GT(standin.start(0), 0);
        ASSERT_TRUE(
            Settings::shared().load(standin.settings().clientSettings(standin.port()), &error))
            << error;
    }
    void TearDown() override {
        // This has to come before the stop, since a request still under way needs the server to
        // answer it.
        expectNothingInFlight();
        standin.stop();
        Settings::shared().reset();
        Reachability::force(std::nullopt);
        WallClock::useSystemClock();
        VirtualTime::TearDown();
    }

    void storeToken(const std::string& token) { UserDefaults::standard().set("studeid", token); }

    TempFolder home;
    StandinServer standin;
};
