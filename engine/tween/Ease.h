// Easing curves for tweens: maps the normalised time of one tween run to the
// normalised progress of its value. Tweens pick an ease by name; the curves
// follow the classic family of in/out polynomial, sine, exponential, circular,
// overshooting, elastic and bouncing shapes. Evaluated by Tweener every step.
#pragma once

namespace engine {

enum class Ease {
    Linear,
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
    InSine,
    OutSine,
    InOutSine,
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

// Overshoot of the Back eases and amplitude of the Elastic eases when a tween sets none.
inline constexpr float kDefaultOvershoot = 1.70158f;
// Elastic period when a tween sets none: 0 means three tenths of the tween's duration.
inline constexpr float kDefaultPeriod = 0.0f;

// Progress of `ease` at normalised time t (0..1, clamped). `duration` is the run's
// length in seconds: the elastic period is given in seconds, like the duration.
// `overshootOrAmplitude` drives Back and Elastic, `period` drives Elastic; the
// other eases ignore them.
float EaseValue(Ease ease, float t, float duration = 1.0f, float overshootOrAmplitude = kDefaultOvershoot,
                float period = kDefaultPeriod);

}  // namespace engine
