/*
 * Compares the easing curves with fixed values and checks their ends, shape parameters, clamping
 * and names. The table drives the value check, while two loops walk the enum by number and so need
 * its enumerators to run without gaps from Linear to InOutBounce. The third argument of Evaluate
 * is an amplitude for the elastic curves and an overshoot for the back curves.
 */
#include "engine/Ease.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct KnownPoint {
    Ease ease;
    float t;
    float expected;
};

// Values worked out by hand from the published closed forms (b = 0, c = 1, d = 1).
const KnownPoint kKnownPoints[] = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InSine, 0.5f, 0.29289322f},
    {Ease::OutSine, 0.5f, 0.70710678f},
    {Ease::InOutSine, 0.25f, 0.14644661f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InOutCubic, 0.75f, 0.9375f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InOutExpo, 0.75f, 0.984375f},
    {Ease::InCirc, 0.5f, 0.1339746f},
    {Ease::OutCirc, 0.5f, 0.8660254f},
    {Ease::InOutCirc, 0.25f, 0.0669873f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutElastic, 0.25f, 0.0119694f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.2f, 0.3025f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
    {Ease::InOutBounce, 0.75f, 0.8828125f},
};

TEST(EaseTest, CurvesMatchPublishedValues) {
    for (const KnownPoint& p : kKnownPoints) {
        // The elastic curves read this argument as an amplitude, so they get a default of their
        // own; the remaining curves are passed the overshoot.
        const float overshoot =
            (p.ease == Ease::InElastic || p.ease == Ease::OutElastic || p.ease == Ease::InOutElastic)
                ? Eases::kDefaultAmplitude
                : Eases::kDefaultOvershoot;
        EXPECT_NEAR(Eases::Evaluate(p.ease, p.t, overshoot), p.expected, 1e-5f)
            << Eases::Name(p.ease) << " at " << p.t;
    }
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const Ease ease = static_cast<Ease>(e);
        // The ends need care: 2^(10 * (t - 1)), which gives InExpo its 0.03125 at 0.5, is about
        // 0.00098 at 0, far outside this tolerance.
        EXPECT_NEAR(Eases::Evaluate(ease, 0.0f), 0.0f, 1e-6f) << Eases::Name(ease);
        EXPECT_NEAR(Eases::Evaluate(ease, 1.0f), 1.0f, 1e-6f) << Eases::Name(ease);
    }
}

TEST(EaseTest, OvershootAmplitudeAndPeriodShapeTheCurve) {
    // Back with no overshoot is a plain cubic.
    EXPECT_NEAR(Eases::Evaluate(Ease::InBack, 0.5f, 0.0f), 0.125f, 1e-6f);
    // Elastic with amplitude 2 and period 0.5: 1 + 2 * 2^-2.5 * sin(5 pi / 6).
    EXPECT_NEAR(Eases::Evaluate(Ease::OutElastic, 0.25f, 2.0f, 0.5f), 1.1767767f, 1e-5f);
    // An amplitude below 1 reads as 1.
    EXPECT_FLOAT_EQ(Eases::Evaluate(Ease::OutElastic, 0.5f, 0.2f),
                    Eases::Evaluate(Ease::OutElastic, 0.5f, 1.0f));
}

TEST(EaseTest, TimeOutsideTheTweenIsClamped) {
    // Unclamped, t * (2 - t) would give -1.25 at -0.5 and 0.75 at 1.5.
    EXPECT_FLOAT_EQ(Eases::Evaluate(Ease::OutQuad, -0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Eases::Evaluate(Ease::OutQuad, 1.5f), 1.0f);
}

TEST(EaseTest, NamesReadBackAndUnknownNamesAreRefused) {
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const Ease ease = static_cast<Ease>(e);
        // Two curves sharing a name would fail here, since a name reads back as a single value.
        EXPECT_EQ(Eases::FromName(Eases::Name(ease)), ease);
    }
    EXPECT_FALSE(Eases::FromName("outquad").has_value());
    EXPECT_FALSE(Eases::FromName("").has_value());
}

}  // namespace
