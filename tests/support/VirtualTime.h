#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/VirtualClock.h"

// A fresh main run loop on a virtual clock for each test.
class VirtualTime : public ::testing::Test {
  protected:
    void SetUp() override {
        clock = std::make_shared<VirtualClock>();
        RunLoop::main().reset(clock);
    }
    void TearDown() override {
        expectNothingInFlight();
        RunLoop::main().reset(std::make_shared<VirtualClock>());
    }

    // Work still in flight at the end of a test would be dropped with the loop's reset, and what
    // it was to check never checked: a test waits for its work or cancels it.
    static void expectNothingInFlight(double settleSeconds = kSettleSeconds) {
        if (RunLoop::main().runUntilIdle(settleSeconds)) return;
        ADD_FAILURE() << "torn down with " << RunLoop::main().activity()
                      << " piece(s) of work still in flight";
    }
    static constexpr double kSettleSeconds = 5.0;

    RunLoop& loop() { return RunLoop::main(); }
    void advance(double seconds) { RunLoop::main().advance(seconds); }

    std::shared_ptr<VirtualClock> clock;
};
