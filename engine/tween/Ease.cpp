/*
 * Computes the easing curves as plain functions of time, with no stored state. EaseValue first
 * brings its input into range, then picks the formula; the helpers above it rely on that and do
 * not check again. In curves start slowly, Out curves are their mirror image, and InOut curves
 * join two half-size copies at the middle. Back and Elastic may leave the range 0 to 1 on the way,
 * so callers must accept such progress.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kHalfPi = 0.5f * kPi;
// Share of the duration that a missing elastic period stands for.
constexpr float kElasticDefaultPeriodShare = 0.3f;
// InOutBack scales the overshoot so that each half keeps the curve's feel.
constexpr float kInOutBackScale = 1.525f;

// Four parabolas of equal steepness, each narrower than the one before. The added constants make
// neighbours meet at 1: at t = 1/2.75 the first gives 7.5625 / 7.5625 = 1, and the second gives
// 0.25 + 0.75 = 1. Changing one constant alone breaks the joins.
float OutBounce(float t) {
    constexpr float kSlope = 7.5625f;
    constexpr float kStep = 2.75f;
    if (t < 1.0f / kStep) return kSlope * t * t;
    if (t < 2.0f / kStep) {
        t -= 1.5f / kStep;
        return kSlope * t * t + 0.75f;
    }
    if (t < 2.5f / kStep) {
        t -= 2.25f / kStep;
        return kSlope * t * t + 0.9375f;
    }
    t -= 2.625f / kStep;
    return kSlope * t * t + 0.984375f;
}

float Power(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

float InPower(float t, int n) { return Power(t, n); }
// The In curve turned round in both time and value: for t = 0.25 and n = 2 it gives 1 - 0.75 *
// 0.75 = 0.4375.
float OutPower(float t, int n) { return 1.0f - Power(1.0f - t, n); }
// Both halves give 0.5 at the middle. For t = 0.75 and n = 3 the second gives 1 - 0.5 * 0.125 =
// 0.9375.
float InOutPower(float t, int n) {
    if (t < 0.5f) return 0.5f * Power(2.0f * t, n);
    return 1.0f - 0.5f * Power(2.0f - 2.0f * t, n);
}

// Elastic swing: `amplitude` below 1 is raised to 1 (the curve must reach its end),
// `period` is in seconds.
struct Elastic {
    float amplitude;
    float period;
    float phase;
};

// The phase is the time shift at which the sine equals 1 / amplitude, so that the swing meets the
// curve's resting value exactly. An amplitude of 1 needs a quarter period: duration 2 with no
// period gives period 0.6 and phase 0.15.
Elastic MakeElastic(float duration, float amplitude, float period) {
    if (period <= 0.0f) period = duration * kElasticDefaultPeriodShare;
    float phase;
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        phase = period / 4.0f;
    } else {
        phase = period / kTwoPi * std::asin(1.0f / amplitude);
    }
    return {amplitude, period, phase};
}

// s runs from -1 to 0, so the swing grows by a factor of 1024 towards the end. At t = 1 the sine
// is -1 / amplitude and the result is 1.
float InElastic(float t, float duration, const Elastic& e) {
    const float s = t - 1.0f;
    return -(e.amplitude * std::pow(2.0f, 10.0f * s) *
             std::sin((s * duration - e.phase) * kTwoPi / e.period));
}

float OutElastic(float t, float duration, const Elastic& e) {
    return e.amplitude * std::pow(2.0f, -10.0f * t) * std::sin((t * duration - e.phase) * kTwoPi / e.period) +
           1.0f;
}

// u runs from -1 to 1; the swing grows up to the middle and fades after it. At u = 0 the wave is
// -1 / amplitude, so both formulas give 0.5 there. A missing period becomes 0.45 of the duration.
float InOutElastic(float t, float duration, float amplitude, float period) {
    // Both halves share one swing stretched over the whole duration.
    const Elastic e = MakeElastic(duration, amplitude,
                                  period <= 0.0f ? duration * kElasticDefaultPeriodShare * 1.5f : period);
    const float u = 2.0f * t - 1.0f;
    const float wave = std::sin((u * duration - e.phase) * kTwoPi / e.period);
    if (u < 0.0f) return -0.5f * e.amplitude * std::pow(2.0f, 10.0f * u) * wave;
    return 0.5f * e.amplitude * std::pow(2.0f, -10.0f * u) * wave + 1.0f;
}

}  // namespace

float EaseValue(Ease ease, float t, float duration, float overshootOrAmplitude, float period) {
    t = std::clamp(t, 0.0f, 1.0f);
    // A zero duration would make the default elastic period zero, and the elastic formulas divide
    // by the period.
    if (duration <= 0.0f) duration = 1.0f;
    const float s = overshootOrAmplitude;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InExpo:
            // The power alone gives 2^-10, about 0.001, at t = 0, so the start is set to exactly
            // 0. OutExpo does the same for its end.
            return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t == 0.0f || t == 1.0f) return t;
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
            return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        case Ease::InCirc:
            // The clamp above keeps t * t at most 1, so the root never gets a negative number.
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
            return 0.5f * (std::sqrt(1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f)) + 1.0f);
        case Ease::InBack:
            // Negative while t is below s / (s + 1). With s = 1.70158, t = 0.5 gives 0.25 *
            // (1.35079 - 1.70158), about -0.088.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            const float k = s * kInOutBackScale;
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return 0.5f * u * u * ((k + 1.0f) * u - k);
            }
            // u runs from -1 to 0 here; at -1 the result is 0.5, where the first half ended.
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
        }
        case Ease::InElastic:
            // At t = 0 the formula leaves a small remainder of the swing, so both ends are
            // returned exactly.
            if (t == 0.0f || t == 1.0f) return t;
            return InElastic(t, duration, MakeElastic(duration, s, period));
        case Ease::OutElastic:
            if (t == 0.0f || t == 1.0f) return t;
            return OutElastic(t, duration, MakeElastic(duration, s, period));
        case Ease::InOutElastic:
            if (t == 0.0f || t == 1.0f) return t;
            return InOutElastic(t, duration, s, period);
        case Ease::InBounce:
            // The bounce played backwards and upside down, so the small bounces come first.
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
            return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Reached only by a value outside the enum, which then behaves as Linear.
    return t;
}

}  // namespace engine
