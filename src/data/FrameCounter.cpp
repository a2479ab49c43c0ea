/*
 * Counts frames over a window of 1 / updateRate seconds (0.25 by default), derives the rate and
 * writes it to the TextMesh on the same object.
 */
#include "data/FrameCounter.h"

#include <sstream>

#include "engine/GameObject.h"
#include "engine/TextMesh.h"
#include "engine/Time.h"

void FrameCounter::Start() {
    text = gameObject()->GetComponent<TextMesh>();
}

void FrameCounter::Update() {
    ++frameCount;
    dt += Time::deltaTime;
    if (dt > 1.0f / updateRate) {
        fps = static_cast<float>(frameCount) / dt;
        frameCount = 0;
        // Takes off one window's length and keeps the overshoot for the next.
        dt -= 1.0f / updateRate;
    }
    if (text == nullptr) return;
    std::ostringstream out;
    out << "FPS: " << fps << "\nDeltaTime: " << Time::deltaTime
        << "\nFixedDeltaTime: " << Time::fixedDeltaTime << "\nTargetFPS: " << Time::targetFrameRate;
    text->SetText(out.str());
}
