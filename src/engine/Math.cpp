/*
 * Converts between Euler degrees and quaternions; both directions assume the same axis order, so
 * it cannot be changed in one alone.
 */
#include "engine/Math.h"

Quaternion Quaternion::Euler(Vector3 degrees) {
    auto axis = [](float angleDeg, float ax, float ay, float az) {
        float half = angleDeg * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(half);
        return Quaternion{ax * s, ay * s, az * s, std::cos(half)};
    };
    // z first, then x, then y: q = qy * qx * qz
    return axis(degrees.y, 0, 1, 0) * axis(degrees.x, 1, 0, 0) * axis(degrees.z, 0, 0, 1);
}

Vector3 Quaternion::ToEuler() const {
    // Inverse of Euler() for the z-x-y order.
    float sinX = 2.0f * (w * x - y * z);
    float ex;
    float ey;
    float ez;
    if (std::fabs(sinX) >= 0.9999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * Mathf::Rad2Deg;
        ez = 0.0f;
    } else {
        // asin yields only -90 to 90, so other angles return as an equal rotation: (120, 0, 0)
        // reads back as about (60, 180, 180).
        ex = std::asin(sinX) * Mathf::Rad2Deg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * Mathf::Rad2Deg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * Mathf::Rad2Deg;
    }
    auto tidy = [](float a) {
        // Rounding can leave -0.0001, which wraps to 359.9999; that is turned into 0.
        float r = Mathf::Repeat360(a);
        return r >= 359.9995f ? 0.0f : r;
    };
    return {tidy(ex), tidy(ey), tidy(ez)};
}
