#pragma once

#include <cstdint>

// Frame timing, advanced only by Engine::Step so tests control time completely.
struct Time {
    static inline float deltaTime = 0.0f;          // scaled frame time (fixed step inside a fixed pass)
    static inline float unscaledDeltaTime = 0.0f;  // real frame time
    static inline float smoothDeltaTime = 0.0f;    // scaled frame time, smoothed over recent frames
    static inline float fixedDeltaTime = 1.0f / 60.0f;
    static inline float timeScale = 1.0f;
    // Seconds since start, scaled and real. Accumulated in double: a float sum of frame times
    // drifts by minutes over a long session, once the sum dwarfs a single frame.
    static inline double time = 0.0;
    static inline double unscaledTime = 0.0;
    static inline int64_t frameCount = 0;
    static inline int targetFrameRate = 60;
    static inline bool inFixedTimeStep = false;
};
