#pragma once

#include <gtest/gtest.h>

#include "BootScene.h"
#include "engine/Engine.h"
#include "engine/Log.h"

// A test that plays sessions of the real game: every test starts from a fresh engine with the
// game's content registered and leaves the engine reset, so no test sees another's state.
class FreshGameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Engine::Reset();
        RegisterGameContent();
    }
    void TearDown() override { Engine::Reset(); }
};
