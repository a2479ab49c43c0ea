#pragma once

#include <cmath>
#include <optional>
#include <string_view>

// The easing curves a tween can follow. Each maps the share of the tween's time that has
// passed (0..1) to the share of the change it shows (0 at the start, 1 at the end; Back and
// Elastic overshoot on the way).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

namespace Eases {

// What a tween uses when nobody picks an ease.
inline constexpr Ease kDefault = Ease::OutQuad;
// How far Back overshoots unless told otherwise (about 10 %).
inline constexpr float kDefaultOvershoot = 1.70158f;
// Elastic's amplitude below 1 is read as 1 (the curve must still reach its end value).
inline constexpr float kDefaultAmplitude = 1.0f;
// A period of 0 means the curve's own default: 0.3 for In and Out, 0.45 for InOut.
inline constexpr float kDefaultPeriod = 0.0f;

// The curve at t (0..1; t outside is clamped). `overshootOrAmplitude` is Back's overshoot or
// Elastic's amplitude; `period` is Elastic's period. Other curves ignore both.
float Evaluate(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot,
               float period = kDefaultPeriod);

// The same value as Evaluate, inlined into the caller: for the loops that evaluate thousands
// of curves a frame (the tween manager), where the call and its dispatch would cost as much as
// the curve. Everywhere else Evaluate keeps the code small.
[[gnu::always_inline]] inline float EvaluateInline(Ease ease, float t, float overshootOrAmplitude,
                                                   float period);

// The ease of a name as data writes it ("OutQuad", "InOutSine"); nothing for an unknown name.
std::optional<Ease> FromName(std::string_view name);
std::string_view Name(Ease ease);

}  // namespace Eases

// --- The curves (inline so EvaluateInline can be) ---

namespace Eases::Curves {

inline constexpr double kPi = 3.14159265358979323846;

inline double OutBounce(double t) {
    if (t < 1.0 / 2.75) return 7.5625 * t * t;
    if (t < 2.0 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

inline double InBounce(double t) {
    return 1.0 - OutBounce(1.0 - t);
}

// Elastic's phase shift: an amplitude below 1 cannot reach the end value, so it is read as 1.
struct ElasticShape {
    double amplitude;
    double period;
    double shift;
};

inline ElasticShape Elastic(double amplitude, double period, double defaultPeriod) {
    ElasticShape e{amplitude, period > 0.0 ? period : defaultPeriod, 0.0};
    if (e.amplitude < 1.0) {
        e.amplitude = 1.0;
        e.shift = e.period / 4.0;
    } else {
        e.shift = e.period / (2.0 * kPi) * std::asin(1.0 / e.amplitude);
    }
    return e;
}

[[gnu::always_inline]] inline double Curve(Ease ease, double t, double s, double period) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0 - std::cos(t * kPi / 2.0);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0);
        case Ease::InOutSine:
            return -0.5 * (std::cos(kPi * t) - 1.0);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0);
        case Ease::InOutQuad:
            t *= 2.0;
            if (t < 1.0) return 0.5 * t * t;
            t -= 1.0;
            return -0.5 * (t * (t - 2.0) - 1.0);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            t -= 1.0;
            return t * t * t + 1.0;
        case Ease::InOutCubic:
            t *= 2.0;
            if (t < 1.0) return 0.5 * t * t * t;
            t -= 2.0;
            return 0.5 * (t * t * t + 2.0);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            t -= 1.0;
            return -(t * t * t * t - 1.0);
        case Ease::InOutQuart:
            t *= 2.0;
            if (t < 1.0) return 0.5 * t * t * t * t;
            t -= 2.0;
            return -0.5 * (t * t * t * t - 2.0);
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            t -= 1.0;
            return t * t * t * t * t + 1.0;
        case Ease::InOutQuint:
            t *= 2.0;
            if (t < 1.0) return 0.5 * t * t * t * t * t;
            t -= 2.0;
            return 0.5 * (t * t * t * t * t + 2.0);
        case Ease::InExpo:
            return t == 0.0 ? 0.0 : std::pow(2.0, 10.0 * (t - 1.0));
        case Ease::OutExpo:
            return t == 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * t);
        case Ease::InOutExpo:
            if (t == 0.0) return 0.0;
            if (t == 1.0) return 1.0;
            t *= 2.0;
            if (t < 1.0) return 0.5 * std::pow(2.0, 10.0 * (t - 1.0));
            return 0.5 * (2.0 - std::pow(2.0, -10.0 * (t - 1.0)));
        case Ease::InCirc:
            return -(std::sqrt(1.0 - t * t) - 1.0);
        case Ease::OutCirc:
            t -= 1.0;
            return std::sqrt(1.0 - t * t);
        case Ease::InOutCirc:
            t *= 2.0;
            if (t < 1.0) return -0.5 * (std::sqrt(1.0 - t * t) - 1.0);
            t -= 2.0;
            return 0.5 * (std::sqrt(1.0 - t * t) + 1.0);
        case Ease::InBack:
            return t * t * ((s + 1.0) * t - s);
        case Ease::OutBack:
            t -= 1.0;
            return t * t * ((s + 1.0) * t + s) + 1.0;
        case Ease::InOutBack:
            s *= 1.525;
            t *= 2.0;
            if (t < 1.0) return 0.5 * (t * t * ((s + 1.0) * t - s));
            t -= 2.0;
            return 0.5 * (t * t * ((s + 1.0) * t + s) + 2.0);
        case Ease::InElastic: {
            if (t == 0.0 || t == 1.0) return t;
            const ElasticShape e = Elastic(s, period, 0.3);
            t -= 1.0;
            return -(e.amplitude * std::pow(2.0, 10.0 * t) *
                     std::sin((t - e.shift) * (2.0 * kPi) / e.period));
        }
        case Ease::OutElastic: {
            if (t == 0.0 || t == 1.0) return t;
            const ElasticShape e = Elastic(s, period, 0.3);
            return e.amplitude * std::pow(2.0, -10.0 * t) * std::sin((t - e.shift) * (2.0 * kPi) / e.period) +
                   1.0;
        }
        case Ease::InOutElastic: {
            if (t == 0.0 || t == 1.0) return t;
            const ElasticShape e = Elastic(s, period, 0.3 * 1.5);
            t = t * 2.0 - 1.0;
            const double wave = std::sin((t - e.shift) * (2.0 * kPi) / e.period);
            if (t < 0.0) return -0.5 * (e.amplitude * std::pow(2.0, 10.0 * t) * wave);
            return e.amplitude * std::pow(2.0, -10.0 * t) * wave * 0.5 + 1.0;
        }
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5) return InBounce(t * 2.0) * 0.5;
            return OutBounce(t * 2.0 - 1.0) * 0.5 + 0.5;
    }
    return t;
}

}  // namespace Eases::Curves

namespace Eases {

inline float EvaluateInline(Ease ease, float t, float overshootOrAmplitude, float period) {
    double x = t;
    if (!(x > 0.0)) x = 0.0;  // also catches NaN
    if (x > 1.0) x = 1.0;
    return static_cast<float>(Curves::Curve(ease, x, overshootOrAmplitude, period));
}

}  // namespace Eases
