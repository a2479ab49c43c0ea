/*
 * Feeds key, touch and axis events to Input and checks what the game reads back. Events wait until
 * the next Frame(), which applies them and moves the pressed, released and touch phases on, so the
 * tests alternate between feeding and stepping. GetKeyDown and GetKeyUp hold for one frame, while
 * GetKey lasts from press to release.
 */
#include "engine/Input.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace {
class InputTest : public EngineFixture {};

TEST_F(InputTest, FedEventsTakeEffectAtTheNextFrame) {
    Input::PressKey(KeyCode::Escape);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Input::ReleaseKey(KeyCode::Escape);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, PointerButtonsAreTheirKeyNumbers) {
    Input::PressKey(KeyCode::Mouse1);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    // Pointer button 1 is key 324, so the key query sees the same press.
    EXPECT_TRUE(Input::GetKey(324));
    // Each joystick spans 20 keys: joystick 2, button 3 is 330 + 2 * 20 + 3 = 373.
    EXPECT_EQ(KeyCode::JoystickButton(2, 3), 330 + 40 + 3);
}

TEST_F(InputTest, TouchGoesThroughItsPhasesAndDrivesThePointer) {
    Input::BeginTouch(7, {100, 200});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::mousePosition(), (Vector3{100, 200, 0}));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::MoveTouch(7, {110, 190});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The difference from the last position: (110 - 100, 190 - 200).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, -10}));
    Input::EndTouch(7);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TapShorterThanAFrameStillShowsItsBeginFirst) {
    Input::BeginTouch(1, {5, 5});
    // Both events arrive before one frame; the end is held back a frame so that Began is not lost.
    Input::EndTouch(1);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, AxesReadByNameAndUnknownNamesReadZero) {
    Input::SetAxis("Joy1 Axis 2", -0.75f);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Joy1 Axis 2"), -0.75f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Joy9 Axis 9"), 0.0f);
    EXPECT_EQ(Input::GetTouch(3).fingerId, 0);  // out of range reads as a default touch
}

TEST_F(InputTest, EngineResetForgetsEverything) {
    Input::PressKey(KeyCode::Mouse0);
    Input::BeginTouch(0, {1, 1});
    Frame();
    // No frame follows, so the reset itself must clear the state.
    Engine::Reset();
    EXPECT_FALSE(Input::GetKey(KeyCode::Mouse0));
    EXPECT_EQ(Input::touchCount(), 0);
}
}  // namespace
