#pragma once

#include <cstdint>

// Frame timing, advanced only by Engine::Step so tests control time completely.
struct Time {
    static inline float deltaTime = 0.0f;          // scaled frame time (fixed step inside a fixed pass)
    static inline float unscaledDeltaTime = 0.0f;  // real frame time
    static inline float smoothDeltaTime = 0.0f;    // scaled frame time, smoothed over recent frames
    static inline float fixedDeltaTime = 1.0f / 60.0f;
    static inline float timeScale = 1.0f;
    static inline float time = 0.0f;  // scaled seconds since start
    static inline float unscaledTime = 0.0f;
    static inline int64_t frameCount = 0;
    static inline int targetFrameRate = 60;
    static inline bool inFixedTimeStep = false;
};
