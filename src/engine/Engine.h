#pragma once

#include <functional>

// The frame loop. One frame, in order:
//   frame start hooks (input poll), async template loads, first-frame starts,
//   zero or more fixed steps (FixedUpdate, then the after-fixed hooks),
//   Update, the after-update hooks (tweens), routines waiting a frame or seconds,
//   LateUpdate, the after-late hooks, end-of-frame routines,
//   deferred destruction, then a pending scene load.
// Tests call Step by hand with the frame time they want; the executable calls it from a clock.
enum class FramePoint { FrameStart, AfterFixed, AfterUpdate, AfterLate, EndOfFrame };

namespace Engine {
void Step(float deltaSeconds);
// Runs frames from the real clock until Quit is asked. With maxFrames >= 0 it runs that many
// frames of the target frame time back to back instead (for smoke tests).
void Run(long long maxFrames = -1);
void Quit();
bool quitRequested();

int AddHook(FramePoint point, std::function<void()> hook);
void RemoveHook(int id);

// Reset destroys every object, forgets every registered template and scene with their pending
// loads, rewinds Time, calls the handlers registered here and clears the engine's own services,
// so that what comes after starts as a fresh process would. A handler is registered before main
// (a state owner made at namespace scope), never on first use: what a reset clears must not
// depend on what ran before it.
void AddResetHandler(std::function<void()> handler);
void Reset();

void SetApplicationPaused(bool paused);
void SetApplicationFocus(bool focused);

// Longest scaled time the fixed steps catch up in one frame.
inline constexpr float maximumDeltaTime = 1.0f / 3.0f;
}  // namespace Engine
