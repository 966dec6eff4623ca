/*
 * Checks the numeric output of EaseValue by calling it directly, with no runtime or stepping. A
 * table pins curves at hand-computable points, a loop over the enum checks both ends of the run,
 * and the last tests cover the optional duration, amplitude, period and overshoot arguments. Each
 * check stands alone, so the tests share no state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

TEST(EaseTest, CurvesAtKnownPoints) {
    // In, out and in-out forms mirror each other, which lets one entry check another: InBounce at
    // 0.5 is 1 - 0.765625 = 0.234375, and InOutBounce at 0.25 is half of that, 0.1171875.
    const std::vector<EaseCase> cases = {
        {Ease::Linear, 0.25f, 0.25f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},         {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},     {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},       {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},       {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.75f, 0.96875f},  {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},     {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InSine, 0.5f, 0.2928932f},     {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},      {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.1339746f},     {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InOutCirc, 0.25f, 0.0669873f}, {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},    {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::OutBounce, 0.2f, 0.3025f},     {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},    {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const EaseCase& c : cases) {
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    }
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The cast walks the enum by number, so an ease declared after InOutBounce is not covered
    // here.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease ease = static_cast<Ease>(i);
        EXPECT_NEAR(EaseValue(ease, 0.0f), 0.0f, 1e-5f) << "ease " << i;
        EXPECT_NEAR(EaseValue(ease, 1.0f), 1.0f, 1e-5f) << "ease " << i;
        // Times outside the run are held at its ends.
        EXPECT_NEAR(EaseValue(ease, 1.5f), 1.0f, 1e-5f) << "ease " << i;
    }
}

TEST(EaseTest, ElasticPeriodIsInSecondsAndSmallAmplitudeIsRaisedToOne) {
    // Amplitude 0.8 counts as 1; a 0.3 s period on a 1 s run and a 0.6 s period on
    // a 2 s run are the same swing.
    EXPECT_NEAR(EaseValue(Ease::OutElastic, 0.5f, 1.0f, 0.8f, 0.3f), 1.015625f, 1e-5f);
    // The second argument is a fraction of the run, so 0.5 means 1 s here.
    EXPECT_NEAR(EaseValue(Ease::OutElastic, 0.5f, 2.0f, 0.8f, 0.6f), 1.015625f, 1e-5f);
    EXPECT_NEAR(EaseValue(Ease::InElastic, 0.5f, 1.0f, 0.8f, 0.3f), -0.015625f, 1e-5f);
    // No period given: three tenths of the duration.
    EXPECT_NEAR(EaseValue(Ease::OutElastic, 0.5f, 1.0f, 0.8f, 0.0f), 1.015625f, 1e-5f);
}

TEST(EaseTest, BackOvershootIsAdjustable) {
    EXPECT_NEAR(EaseValue(Ease::OutBack, 0.5f, 1.0f, 0.0f), 0.875f, 1e-5f);  // no overshoot: out-cubic
    // At 0.8 the curve is already past 1, about 1.088 against 1.024.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8f, 1.0f, 3.0f), EaseValue(Ease::OutBack, 0.8f, 1.0f, 1.0f));
}

}  // namespace
}  // namespace engine
