// The popups slide in and out, so what follows a show or a close happens only once the
// motion has ended on the clock. Tests step the headless clock through it with this instead
// of assuming a popup opens and closes at once.
#pragma once

#include "engine/core/HeadlessRuntime.h"
#include "shell/Scene.h"

namespace testsupport {

// Longer than any popup's show with its late completion.
constexpr int kMaxPopupMotionFrames = 180;

// Steps one frame at a time until no popup show or close is running.
inline void StepThroughPopupMotion(engine::HeadlessRuntime& runtime) {
    for (int frame = 0; frame < kMaxPopupMotionFrames && (Vantrel::Scene::IsPopupShowing() || Vantrel::Scene::IsPopupClosing());
         ++frame) {
        runtime.StepFrames(1);
    }
}

}  // namespace testsupport
