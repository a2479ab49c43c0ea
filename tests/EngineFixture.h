#pragma once

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Log.h"

// Every test starts from an empty world with time at zero, and leaves one behind.
class EngineFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Engine::Reset();
    }
    void TearDown() override { Engine::Reset(); }

    // One frame of exactly one fixed step: Fixed, Update and Late passes once each.
    static void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) Engine::Step(1.0f / 60.0f);
    }
};
