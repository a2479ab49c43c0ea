#include "engine/Ease.h"

#include <array>
#include <cmath>
#include <utility>

namespace {

constexpr double kPi = 3.14159265358979323846;

double OutBounce(double t) {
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

double InBounce(double t) {
    return 1.0 - OutBounce(1.0 - t);
}

// Elastic's phase shift: an amplitude below 1 cannot reach the end value, so it is read as 1.
struct ElasticShape {
    double amplitude;
    double period;
    double shift;
};

ElasticShape Elastic(double amplitude, double period, double defaultPeriod) {
    ElasticShape e{amplitude, period > 0.0 ? period : defaultPeriod, 0.0};
    if (e.amplitude < 1.0) {
        e.amplitude = 1.0;
        e.shift = e.period / 4.0;
    } else {
        e.shift = e.period / (2.0 * kPi) * std::asin(1.0 / e.amplitude);
    }
    return e;
}

double Curve(Ease ease, double t, double s, double period) {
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

constexpr std::array<std::pair<std::string_view, Ease>, 31> kNames{{
    {"Linear", Ease::Linear},           {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},           {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},     {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart},         {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart},   {"InQuint", Ease::InQuint},
    {"OutQuint", Ease::OutQuint},       {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo},           {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},     {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
    {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
}};

}  // namespace

namespace Eases {

float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
    double x = t;
    if (!(x > 0.0)) x = 0.0;  // also catches NaN
    if (x > 1.0) x = 1.0;
    return static_cast<float>(Curve(ease, x, overshootOrAmplitude, period));
}

std::optional<Ease> FromName(std::string_view name) {
    for (const auto& [text, ease] : kNames) {
        if (text == name) return ease;
    }
    return std::nullopt;
}

std::string_view Name(Ease ease) {
    for (const auto& [text, value] : kNames) {
        if (value == ease) return text;
    }
    return "Linear";
}

}  // namespace Eases
