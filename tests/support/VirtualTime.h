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
    void TearDown() override { RunLoop::main().reset(std::make_shared<VirtualClock>()); }

    RunLoop& loop() { return RunLoop::main(); }
    void advance(double seconds) { RunLoop::main().advance(seconds); }

    std::shared_ptr<VirtualClock> clock;
};
