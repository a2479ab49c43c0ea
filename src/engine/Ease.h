#pragma once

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

// The ease of a name as data writes it ("OutQuad", "InOutSine"); nothing for an unknown name.
std::optional<Ease> FromName(std::string_view name);
std::string_view Name(Ease ease);

}  // namespace Eases
