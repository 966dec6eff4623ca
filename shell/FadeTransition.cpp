/*
 * Each half starts a fade on GUISceneFader, which returns at once, and then waits the same
 * duration so that the transition ends with the fade.
 */
#include "shell/FadeTransition.h"

#include "shell/GUISceneFader.h"

namespace Vantrel {

namespace {
constexpr float kCoveredAlpha = 1.0f;
}

engine::Routine FadeTransition::CoTransitionOut(float duration) {
    GUISceneFader::FadeOut(duration, kCoveredAlpha);
    co_await engine::WaitSeconds{duration};
}

engine::Routine FadeTransition::CoTransitionIn(float duration) {
    GUISceneFader::FadeIn(duration);
    co_await engine::WaitSeconds{duration};
}

}  // namespace Vantrel
